/*
 * Checks the ComObject and StaticComObject bases through one Probe class built on each.
 * QueryInterface answers every listed interface with its own pointer. It gives IUnknown the same
 * pointer whichever interface asks, reaches an extra id through OtherInterface, and refuses other
 * ids without taking a reference. The counted base deletes the object on its last Release. The
 * static base never deletes it, so the object ends with its scope.
 */
#include <gtest/gtest.h>
#include <oaidl.h>
#include <standin/ComObject.h>

namespace {

// The interface ids as Windows publishes them, written out here rather than taken from the headers.
constexpr IID kUnknownId = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kClassFactoryId = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kSupportErrorInfoId = {
    0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
constexpr IID kDispatchId = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// An id of the probe's own, answered through OtherInterface.
constexpr IID kProbeId = {0x2F6A1C3B, 0x4D5E, 0x4F60, {0x81, 0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8}};

// Two interfaces, each answering a call that tells which one was reached.
template <template <class...> class Base>
class Probe final : public Base<ISupportErrorInfo, IClassFactory> {
 public:
  // If gone is given, the destructor sets it to true, so tests can see when the object ended.
  explicit Probe(bool* gone = nullptr) : m_gone(gone) {}
  ~Probe() override {
    if (m_gone != nullptr) *m_gone = true;
  }
  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }
  STDMETHODIMP CreateInstance(IUnknown*, REFIID, void**) override { return CLASS_E_NOAGGREGATION; }
  STDMETHODIMP LockServer(BOOL) override { return E_NOTIMPL; }

 private:
  // Answers kProbeId with the IClassFactory pointer and refuses any other id by returning null.
  void* OtherInterface(REFIID riid) override {
    return riid == kProbeId ? static_cast<IClassFactory*>(this) : nullptr;
  }
  bool* m_gone;
};
using CountedProbe = Probe<standin::ComObject>;
using StaticProbe = Probe<standin::StaticComObject>;

void* Query(IUnknown* through, const IID& id, HRESULT expected = S_OK) {
  // Preset to a non-null sentinel so a refusal is seen to write null.
  void* found = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(through->QueryInterface(id, &found), expected);
  return found;
}

TEST(ComObjectTest, AnswersEachListedInterfaceWithItsOwnPointerAndOneIdentity) {
  auto* probe = new CountedProbe;
  IUnknown* viaFirst = static_cast<ISupportErrorInfo*>(probe);
  IUnknown* viaSecond = static_cast<IClassFactory*>(probe);
  // Each base class sits at its own address within the object, so the two casts give different
  // pointers.
  ASSERT_NE(static_cast<void*>(viaFirst), static_cast<void*>(viaSecond));

  for (IUnknown* through : {viaFirst, viaSecond}) {
    auto* unknown = static_cast<IUnknown*>(Query(through, kUnknownId));
    // Every IUnknown query returns the first base's pointer, whichever interface it came through,
    // so the object has a single identity.
    EXPECT_EQ(unknown, viaFirst);
    unknown->Release();

    auto* errors = static_cast<ISupportErrorInfo*>(Query(through, kSupportErrorInfoId));
    EXPECT_EQ(errors, static_cast<ISupportErrorInfo*>(probe));
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(kDispatchId), S_OK);
    errors->Release();

    auto* factory = static_cast<IClassFactory*>(Query(through, kClassFactoryId));
    EXPECT_EQ(factory, static_cast<IClassFactory*>(probe));
    EXPECT_EQ(factory->LockServer(TRUE), E_NOTIMPL);
    factory->Release();

    auto* own = static_cast<IClassFactory*>(Query(through, kProbeId));
    EXPECT_EQ(own, static_cast<IClassFactory*>(probe));
    own->Release();
  }
  // Each successful query took a reference that was later released. Only the initial reference
  // remains, so this release deletes the object.
  EXPECT_EQ(probe->Release(), 0u);
}

TEST(ComObjectTest, RefusesOtherIdsAndMissingOutPointers) {
  auto* probe = new CountedProbe;
  EXPECT_EQ(Query(static_cast<ISupportErrorInfo*>(probe), kDispatchId, E_NOINTERFACE), nullptr);
  // A null out pointer gets E_POINTER.
  EXPECT_EQ(probe->QueryInterface(kUnknownId, nullptr), E_POINTER);
  // Neither refusal took a reference.
  EXPECT_EQ(probe->Release(), 0u);
}

TEST(ComObjectTest, CountedObjectIsDeletedByItsLastReleaseOnly) {
  bool gone = false;
  auto* probe = new CountedProbe(&gone);
  EXPECT_EQ(probe->AddRef(), 2u);
  // The query adds a reference, making 3, and the releases below take them back one by one.
  Query(static_cast<ISupportErrorInfo*>(probe), kClassFactoryId);
  EXPECT_EQ(probe->Release(), 2u);
  // A release through the other interface lowers the same count.
  EXPECT_EQ(static_cast<IClassFactory*>(probe)->Release(), 1u);
  EXPECT_FALSE(gone);
  EXPECT_EQ(probe->Release(), 0u);
  EXPECT_TRUE(gone);
}

TEST(ComObjectTest, StaticObjectOutlivesEveryRelease) {
  bool gone = false;
  {
    StaticProbe probe(&gone);
    auto* factory =
        static_cast<IClassFactory*>(Query(static_cast<ISupportErrorInfo*>(&probe), kClassFactoryId));
    // Three releases after a single query still leave the static object alive and usable.
    for (int i = 0; i < 3; ++i) factory->Release();
    EXPECT_FALSE(gone);
    EXPECT_EQ(factory->CreateInstance(nullptr, kUnknownId, nullptr), CLASS_E_NOAGGREGATION);
  }
  // The destructor ran only when the object left its scope.
  EXPECT_TRUE(gone);
}

}  // namespace
