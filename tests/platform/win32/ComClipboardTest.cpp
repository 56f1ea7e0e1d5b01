/*
 * Checks the OLE clipboard against a data object built here. Setting the clipboard takes a
 * reference, and getting it hands out a data object whose formats and data come from the one set.
 * Clearing or flushing lets the application's object go. A flushed clipboard keeps only the
 * global-memory formats, in their offered order. PictureData answers GetData with freshly
 * allocated memory blocks and hands out a PictureFormats enumerator listing three formats. The
 * fixture initializes OLE before each test and clears the clipboard after it.
 */
#include <gtest/gtest.h>
#include <ole2.h>
#include <standin/ComObject.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr CLIPFORMAT kPng = 0xC101;
constexpr CLIPFORMAT kGif = 0xC102;
constexpr CLIPFORMAT kBitmap = 2;

// Moveable memory must be locked to get an address. Whoever receives the medium owns the block and
// frees it with ReleaseStgMedium.
HGLOBAL BlockOf(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// Reads GlobalSize bytes, so the string is the whole block.
std::string BytesOf(HGLOBAL block) {
  const std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

// Offers PNG, a bitmap handle (not global memory) and GIF, in that order.
class PictureFormats final : public standin::ComObject<IEnumFORMATETC> {
 public:
  // Hands out one format per call, whatever count is asked for. Once all three are given, it
  // returns S_FALSE with zero fetched. The fetched pointer is optional, so it is written only when
  // supplied.
  STDMETHODIMP Next(ULONG, FORMATETC* format, ULONG* fetched) override {
    static const FORMATETC kOffered[] = {{kPng, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                                         {kBitmap, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI},
                                         {kGif, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
    if (fetched != nullptr) *fetched = 0;
    if (m_next == 3) return S_FALSE;
    *format = kOffered[m_next++];
    if (fetched != nullptr) *fetched = 1;
    return S_OK;
  }
  STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP Reset() override { return E_NOTIMPL; }
  STDMETHODIMP Clone(IEnumFORMATETC**) override { return E_NOTIMPL; }

 private:
  // The private destructor means users cannot delete the object or put it on the stack.
  ~PictureFormats() = default;
  size_t m_next = 0;
};

// A copied picture as an application puts it on the clipboard; it lives on the test's stack.
class PictureData final : public IDataObject {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IDataObject) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  // Release never deletes the object. The count exists only so the tests can check the clipboard's
  // AddRef and Release.
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
  STDMETHODIMP_(ULONG) Release() override { return --m_refs; }
  ULONG RefCount() const { return m_refs; }

  // Only PNG and GIF are served. Each call allocates a new block, which the caller of GetData
  // owns.
  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (format->cfFormat != kPng && format->cfFormat != kGif) return DV_E_FORMATETC;
    *medium = STGMEDIUM{};
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = BlockOf(format->cfFormat == kPng ? "png bytes" : "gif bytes");
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* format) override {
    return format->cfFormat == kPng || format->cfFormat == kGif ? S_OK : DV_E_FORMATETC;
  }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  // The enumeration direction is ignored, and each call gives a new enumerator starting from the
  // first format.
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** enumerator) override {
    *enumerator = new PictureFormats();
    return S_OK;
  }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  ULONG m_refs = 1;
};

class ComClipboardTest : public testing::Test {
 protected:
  // ASSERT in SetUp keeps the test body from running when OLE cannot start.
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
  void TearDown() override {
    // Clears the clipboard before OLE shuts down, so no data is left for the next test.
    OleSetClipboard(nullptr);
    OleUninitialize();
  }
};

TEST_F(ComClipboardTest, EmptyClipboardOffersNothing) {
  IDataObject* data = nullptr;
  ASSERT_EQ(OleGetClipboard(&data), S_OK);
  IEnumFORMATETC* formats = nullptr;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  FORMATETC format;
  // Preset to a nonzero value so the check shows Next wrote zero.
  ULONG fetched = 7;
  EXPECT_EQ(formats->Next(1, &format, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  formats->Release();
  FORMATETC png{kPng, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  EXPECT_EQ(data->GetData(&png, &medium), DV_E_FORMATETC);
  data->Release();
}

TEST_F(ComClipboardTest, DataObjectOnTheClipboardIsHandedOut) {
  PictureData picture;
  ASSERT_EQ(OleSetClipboard(&picture), S_OK);
  // The clipboard holds its own reference on top of the test's initial one.
  EXPECT_EQ(picture.RefCount(), 2u);
  EXPECT_EQ(OleIsCurrentClipboard(&picture), S_OK);
  IDataObject* data = nullptr;
  ASSERT_EQ(OleGetClipboard(&data), S_OK);
  FORMATETC gif{kGif, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  ASSERT_EQ(data->GetData(&gif, &medium), S_OK);
  EXPECT_EQ(BytesOf(medium.hGlobal), "gif bytes");
  ReleaseStgMedium(&medium);
  // ReleaseStgMedium frees the block and resets the medium to TYMED_NULL.
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_NULL));
  data->Release();
  ASSERT_EQ(OleSetClipboard(nullptr), S_OK);
  EXPECT_EQ(picture.RefCount(), 1u);
  EXPECT_EQ(OleIsCurrentClipboard(&picture), S_FALSE);
}

TEST_F(ComClipboardTest, FlushKeepsTheGlobalMemoryFormatsInOrder) {
  PictureData picture;
  ASSERT_EQ(OleSetClipboard(&picture), S_OK);
  // Flushing keeps the data and releases the object, so the count drops back to the test's own
  // reference.
  ASSERT_EQ(OleFlushClipboard(), S_OK);
  EXPECT_EQ(picture.RefCount(), 1u) << "the clipboard let the application's object go";
  EXPECT_EQ(OleIsCurrentClipboard(&picture), S_FALSE);

  IDataObject* data = nullptr;
  ASSERT_EQ(OleGetClipboard(&data), S_OK);
  IEnumFORMATETC* formats = nullptr;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  FORMATETC offered[4];
  ULONG fetched = 0;
  // Four formats are asked for but only two exist, so Next returns S_FALSE. The bitmap, a GDI
  // handle rather than global memory, was not kept.
  EXPECT_EQ(formats->Next(4, offered, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(offered[0].cfFormat, kPng);
  EXPECT_EQ(offered[1].cfFormat, kGif);
  formats->Release();

  STGMEDIUM medium{};
  ASSERT_EQ(data->GetData(&offered[0], &medium), S_OK);
  EXPECT_EQ(BytesOf(medium.hGlobal), "png bytes");
  ReleaseStgMedium(&medium);
  FORMATETC asStream{kGif, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
  // The flushed data is offered only as global memory, so a request for a stream is refused on the
  // medium type.
  EXPECT_EQ(data->GetData(&asStream, &medium), DV_E_TYMED);
  data->Release();
}

TEST(ComClipboardFormatTest, RegisteredNamesHaveOneIdEach) {
  const UINT png = RegisterClipboardFormatW(L"PNG");
  // Registered formats get ids from 0xC000 up. Names match regardless of case, so "png" gives the
  // same id, and an empty name gets no id.
  ASSERT_GE(png, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatW(L"png"), png);
  const UINT jfif = RegisterClipboardFormatW(L"JFIF");
  EXPECT_NE(jfif, png);
  EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);

  WCHAR name[8];
  EXPECT_EQ(GetClipboardFormatNameW(png, name, 8), 3);
  EXPECT_STREQ(name, L"PNG");
  // A three-character buffer holds two characters and the terminator, so the name is cut to "JF"
  // and 2 is returned.
  EXPECT_EQ(GetClipboardFormatNameW(jfif, name, 3), 2);
  EXPECT_STREQ(name, L"JF");
  // A predefined format has no registered name, and neither does an id that was not registered
  // here.
  EXPECT_EQ(GetClipboardFormatNameW(CF_BITMAP, name, 8), 0);
  EXPECT_EQ(GetClipboardFormatNameW(0xFFFF, name, 8), 0);
}

TEST(ComClipboardApartmentTest, ClipboardNeedsOle) {
  // A new thread has not initialized OLE, so both calls fail with CO_E_NOTINITIALIZED.
  std::thread([] {
    IDataObject* data = nullptr;
    EXPECT_EQ(OleGetClipboard(&data), CO_E_NOTINITIALIZED);
    EXPECT_EQ(OleSetClipboard(nullptr), CO_E_NOTINITIALIZED);
  }).join();
}

}  // namespace
