/*
 * Exercises the COM runtime end to end: apartment initialisation per thread, class objects
 * registered in the process, and in-process servers found through per-user registry keys that the
 * helpers here write. It also covers ProgID lookup, creation error codes, the running object table
 * and task memory. The fixture initialises COM before each test and uninitialises it after; the
 * apartment tests instead run on their own threads. Object lifetimes are checked through reference
 * counts and two live-object counters: TestCalculator::LiveCount for objects built in this binary,
 * and ServerLiveObjects for objects built inside the loaded test server library.
 */
#include <comdef.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "platform/win32/comserver/TestCalculator.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::CLSID_TestCalculator;
using tessarine::test::TestCalculator;
using tessarine::test::TestCalculatorFactory;

// Path of the test server library, widened one char at a time, which keeps the text intact only
// for ASCII paths.
const std::wstring kServerPath = [] {
  const std::string path = TESSARINE_BINARY_DIR "/tests/ComTestServer.so";
  return std::wstring(path.begin(), path.end());
}();

// {1E2D3C4B-5A69-4788-9900-AABBCCDDEEFF}: a class no registry entry knows.
constexpr CLSID kUnregistered = {
    0x1E2D3C4B, 0x5A69, 0x4788, {0x99, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};

// Formats a GUID in its braced text form; 39 characters hold the 38 of that form plus the
// terminator.
std::wstring GuidText(REFGUID guid) {
  OLECHAR text[39];
  StringFromGUID2(guid, text, 39);
  return text;
}

// Writes a REG_SZ under the user's classes, which HKEY_CLASSES_ROOT shows.
void SetClassesText(const std::wstring& subKey, const wchar_t* valueName, const std::wstring& text) {
  HKEY key = nullptr;
  // Creates or opens the key. An ASSERT here returns only from this helper, so the calling test
  // carries on after a failure.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (L"Software\\Classes\\" + subKey).c_str(), 0, nullptr, 0,
                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The byte count includes the terminating null, so 4 characters give 10 bytes.
  ASSERT_EQ(RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// Points the default value of clsid's InprocServer32 key at path, which is what in-process
// creation reads.
void RegisterServer(REFCLSID clsid, const std::wstring& path) {
  SetClassesText(L"CLSID\\" + GuidText(clsid) + L"\\InprocServer32", nullptr, path);
}

// Loads the server library to call its exported live-object counter, giving -1 if the export is
// missing. When COM already has the library loaded, this load shares that instance, so the count
// includes objects COM created there; FreeLibrary then drops only this extra load.
long ServerLiveObjects() {
  HMODULE module = LoadLibraryW(kServerPath.c_str());
  using LiveCount = long (*)();
  auto count = reinterpret_cast<LiveCount>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "ComTestServerLiveObjects")));
  const long live = count != nullptr ? count() : -1;
  FreeLibrary(module);
  return live;
}

// Fixture that gives each test an initialised apartment on the test thread, balanced in TearDown.
class ComRuntimeTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override { CoUninitialize(); }
};

TEST(ComApartmentTest, EntriesAreCountedPerThreadWithOneThreadingModel) {
  // A fresh thread keeps these calls away from any fixture apartment. The second init returns
  // S_FALSE and is counted; the change of model fails and is not counted. Two uninitialise calls
  // therefore end the apartment, after which a multithreaded one can start.
  std::thread([] {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  }).join();
}

TEST(ComApartmentTest, ObjectsNeedAnInitialisedThread) {
  std::thread([] {
    // Seeded non-null to show that the failure clears the out pointer.
    void* object = &object;
    EXPECT_EQ(CoCreateInstance(CLSID_TestCalculator, nullptr, CLSCTX_ALL, IID_IDispatch, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
    IUnknown* active = nullptr;
    EXPECT_EQ(GetActiveObject(CLSID_TestCalculator, nullptr, &active), CO_E_NOTINITIALIZED);
  }).join();
}

TEST_F(ComRuntimeTest, ClassRegisteredInProcessServesCreation) {
  // Starts with one reference, which this test releases at the end; registering adds a second.
  auto* factory = new TestCalculatorFactory();
  DWORD cookie = 0;
  // kUnregistered has no registry entry, so the creations below can only be served by this
  // registration. A local-server registration answers both CLSCTX_ALL and CLSCTX_LOCAL_SERVER
  // requests, as the two creations show.
  ASSERT_EQ(CoRegisterClassObject(kUnregistered, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  EXPECT_EQ(factory->RefCount(), 2u);

  const long live = TestCalculator::LiveCount();
  IDispatch* first = nullptr;
  ASSERT_EQ(
      CoCreateInstance(kUnregistered, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&first)),
      S_OK);
  IDispatch* second = nullptr;
  ASSERT_EQ(CoCreateInstance(kUnregistered, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&second)),
            S_OK);
  // A multiple-use registration makes a new object for each request.
  EXPECT_NE(first, second);
  EXPECT_EQ(TestCalculator::LiveCount(), live + 2);
  EXPECT_EQ(factory->RefCount(), 2u) << "the runtime keeps no extra reference after creating";
  first->Release();
  second->Release();
  EXPECT_EQ(TestCalculator::LiveCount(), live);

  // Revoking drops the runtime's reference, bringing the count back to 1. A second revoke of the
  // same cookie is rejected, and creation then falls back to the registry, which does not know the
  // class.
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(factory->RefCount(), 1u);
  EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(kUnregistered, nullptr, CLSCTX_ALL, IID_IDispatch, &object),
            REGDB_E_CLASSNOTREG);
  factory->Release();
}

TEST_F(ComRuntimeTest, SingleUseClassServesOnce) {
  auto* factory = new TestCalculatorFactory();
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kUnregistered, factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &cookie),
            S_OK);
  IUnknown* object = nullptr;
  ASSERT_EQ(
      CoCreateInstance(kUnregistered, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
      S_OK);
  object->Release();
  // With single use, the first creation consumes the registration: the second fails as not
  // registered even though the cookie has not been revoked yet.
  EXPECT_EQ(
      CoCreateInstance(kUnregistered, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
      REGDB_E_CLASSNOTREG);
  CoRevokeClassObject(cookie);
  factory->Release();
}

TEST_F(ComRuntimeTest, InProcessServerIsLoadedFromTheRegistry) {
  // The class is written into the registry only and nothing is registered in process, so the
  // object must come from loading the library.
  RegisterServer(CLSID_TestCalculator, kServerPath);
  const long live = ServerLiveObjects();
  IDispatch* calculator = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_TestCalculator, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&calculator)),
            S_OK);
  EXPECT_EQ(ServerLiveObjects(), live + 1) << "the object comes from the library";

  // Called by name, as a script or Office's ribbon does.
  LPOLESTR name = const_cast<LPOLESTR>(L"add");
  DISPID id = 0;
  ASSERT_EQ(calculator->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  EXPECT_EQ(id, tessarine::test::kDispAdd);
  _variant_t amount(2.5);
  // One positional argument and no named ones.
  DISPPARAMS params{&amount, nullptr, 1, 0};
  _variant_t result;
  // On a fresh object, adding 2.5 returns 2.5 as a double.
  ASSERT_EQ(calculator->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_R8);
  EXPECT_DOUBLE_EQ(result.dblVal, 2.5);

  calculator->Release();
  // Releasing the only reference brings the library's count back.
  EXPECT_EQ(ServerLiveObjects(), live);
}

TEST_F(ComRuntimeTest, ClassRegisteredInProcessComesBeforeTheRegistry) {
  // Both the registry and the class table name the class. The in-process TestCalculator count
  // rising, rather than the library's, shows that the process registration wins.
  RegisterServer(CLSID_TestCalculator, kServerPath);
  auto* factory = new TestCalculatorFactory();
  DWORD cookie = 0;
  ASSERT_EQ(
      CoRegisterClassObject(CLSID_TestCalculator, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
      S_OK);
  const long live = TestCalculator::LiveCount();
  IUnknown* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_TestCalculator, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  EXPECT_EQ(TestCalculator::LiveCount(), live + 1);
  object->Release();
  CoRevokeClassObject(cookie);
  factory->Release();
}

TEST_F(ComRuntimeTest, ProgIdsResolveThroughTheRegistry) {
  // Writes a versioned ProgID, a version-independent one whose CurVer points at it, the class's
  // back-link ProgID, and a ProgID whose CLSID text cannot be parsed.
  SetClassesText(L"Tessarine.TestCalculator.1\\CLSID", nullptr, GuidText(CLSID_TestCalculator));
  SetClassesText(L"Tessarine.TestCalculator\\CurVer", nullptr, L"Tessarine.TestCalculator.1");
  SetClassesText(L"CLSID\\" + GuidText(CLSID_TestCalculator) + L"\\ProgID", nullptr,
                 L"Tessarine.TestCalculator.1");
  SetClassesText(L"Broken.Class\\CLSID", nullptr, L"not a class id");

  // The exact name, the version-independent name resolved through CurVer, and a lower-case name
  // all resolve, so the lookup ignores case.
  for (const wchar_t* progId :
       {L"Tessarine.TestCalculator.1", L"Tessarine.TestCalculator", L"tessarine.testcalculator"}) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
    EXPECT_EQ(clsid, CLSID_TestCalculator) << progId;
  }
  // Unknown, unparsable and empty names all fail with CO_E_CLASSSTRING and set the output to
  // CLSID_NULL, which is why it is seeded with another value first.
  for (const wchar_t* progId : {L"No.Such.Class", L"Broken.Class", L""}) {
    CLSID clsid = CLSID_TestCalculator;
    EXPECT_EQ(CLSIDFromProgID(progId, &clsid), CO_E_CLASSSTRING) << progId;
    EXPECT_EQ(clsid, CLSID_NULL) << progId;
  }
  CLSID viaString{};
  // CLSIDFromString also accepts a ProgID, not only braced GUID text.
  EXPECT_EQ(CLSIDFromString(L"Tessarine.TestCalculator", &viaString), S_OK);
  EXPECT_EQ(viaString, CLSID_TestCalculator);

  // Creating by ProgID also needs the InprocServer32 entry, so it is written before
  // CreateInstance.
  RegisterServer(CLSID_TestCalculator, kServerPath);
  IDispatchPtr created;
  EXPECT_EQ(created.CreateInstance(L"Tessarine.TestCalculator"), S_OK);
  EXPECT_TRUE(created);
  EXPECT_EQ(created.CreateInstance(L"No.Such.Class"), CO_E_CLASSSTRING);

  LPOLESTR progId = nullptr;
  // The ProgID key under the class gives the versioned name; the returned string is task memory
  // for the caller to free.
  ASSERT_EQ(ProgIDFromCLSID(CLSID_TestCalculator, &progId), S_OK);
  EXPECT_STREQ(progId, L"Tessarine.TestCalculator.1");
  CoTaskMemFree(progId);
  // An unknown class fails and leaves the output null.
  EXPECT_EQ(ProgIDFromCLSID(kUnregistered, &progId), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(progId, nullptr);
}

// One creation failure: how the class is registered, the context asked for and the code expected.
struct CreationFailure {
  const char* name;
  const wchar_t* serverPath;  // null: no registration; empty: a local server only
  DWORD context;
  IID iid;
  HRESULT expected;
};

TEST_F(ComRuntimeTest, CreationFailuresCarryTheirCodes) {
  const std::string runtime = TESSARINE_BINARY_DIR "/libtsim_win32.so";
  const std::wstring runtimePath(runtime.begin(), runtime.end());
  const CreationFailure failures[] = {
      {"class not registered", nullptr, CLSCTX_ALL, IID_IDispatch, REGDB_E_CLASSNOTREG},
      {"library missing", L"/no/such/TestServer.dll", CLSCTX_ALL, IID_IDispatch,
       HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
      {"library without the export", runtimePath.c_str(), CLSCTX_ALL, IID_IDispatch, CO_E_ERRORINDLL},
      {"registry server asked for out of process", kServerPath.c_str(), CLSCTX_LOCAL_SERVER, IID_IDispatch,
       REGDB_E_CLASSNOTREG},
      {"local server that is not running", L"", CLSCTX_ALL, IID_IDispatch, CO_E_SERVER_EXEC_FAILURE},
  };
  for (const CreationFailure& f : failures) {
    CLSID clsid = kUnregistered;
    // Sets the last GUID byte to the case index, 0 to 4, so each case has its own class and never
    // sees another case's registry keys. kUnregistered itself ends in 0xFF, so it stays distinct.
    clsid.Data4[7] = static_cast<BYTE>(&f - failures);  // one class per case
    // A non-empty path registers an in-process server; an empty one writes only a LocalServer32
    // command, naming a server that is not running.
    if (f.serverPath != nullptr && *f.serverPath != L'\0') RegisterServer(clsid, f.serverPath);
    if (f.serverPath != nullptr && *f.serverPath == L'\0')
      SetClassesText(L"CLSID\\" + GuidText(clsid) + L"\\LocalServer32", nullptr, L"EXCEL.EXE /automation");
    // Seeded with its own address, so each failure must visibly null it.
    void* object = &object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, f.context, f.iid, &object), f.expected) << f.name;
    EXPECT_EQ(object, nullptr) << f.name;
  }
  // The test server serves only its own class, and only the interfaces its object has.
  CLSID other = kUnregistered;
  // Points another class at the test server. The library refuses a class it does not serve with
  // CLASS_E_CLASSNOTAVAILABLE.
  RegisterServer(other, kServerPath);
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(other, nullptr, CLSCTX_ALL, IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);
  RegisterServer(CLSID_TestCalculator, kServerPath);
  // The right class asked for an interface its object lacks fails with E_NOINTERFACE and nulls the
  // output.
  EXPECT_EQ(CoCreateInstance(CLSID_TestCalculator, nullptr, CLSCTX_ALL, IID_IErrorInfo, &object),
            E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST_F(ComRuntimeTest, RunningObjectIsFoundByClassUntilRevoked) {
  IUnknown* found = nullptr;
  // Before any registration, the table has nothing for the class.
  EXPECT_EQ(GetActiveObject(kUnregistered, nullptr, &found), MK_E_UNAVAILABLE);

  auto* first = new TestCalculator();
  auto* second = new TestCalculator();
  DWORD firstCookie = 0, secondCookie = 0;
  // Both registrations name the same class; the counts below show that the strong one adds a
  // reference and the weak one does not.
  ASSERT_EQ(RegisterActiveObject(first, kUnregistered, ACTIVEOBJECT_STRONG, &firstCookie), S_OK);
  ASSERT_EQ(RegisterActiveObject(second, kUnregistered, ACTIVEOBJECT_WEAK, &secondCookie), S_OK);
  EXPECT_EQ(first->RefCount(), 2u) << "a strong registration holds the object";
  EXPECT_EQ(second->RefCount(), 1u) << "a weak one does not";

  // With two objects under one class, the earlier registration is the one found. The lookup adds a
  // reference, making 3, which the test gives back.
  ASSERT_EQ(GetActiveObject(kUnregistered, nullptr, &found), S_OK);
  EXPECT_EQ(found, static_cast<IUnknown*>(first));
  EXPECT_EQ(first->RefCount(), 3u);
  found->Release();

  // Revoking the strong entry returns its reference, leaving 1, and exposes the weak entry.
  EXPECT_EQ(RevokeActiveObject(firstCookie, nullptr), S_OK);
  EXPECT_EQ(first->RefCount(), 1u);
  ASSERT_EQ(GetActiveObject(kUnregistered, nullptr, &found), S_OK);
  EXPECT_EQ(found, static_cast<IUnknown*>(second));
  found->Release();
  EXPECT_EQ(RevokeActiveObject(secondCookie, nullptr), S_OK);
  // A cookie can be revoked only once.
  EXPECT_EQ(RevokeActiveObject(secondCookie, nullptr), E_INVALIDARG);
  EXPECT_EQ(GetActiveObject(kUnregistered, nullptr, &found), MK_E_UNAVAILABLE);
  // Gives back the references the two objects started with.
  first->Release();
  second->Release();
}

TEST_F(ComRuntimeTest, TaskMemoryRoundTrips) {
  void* block = CoTaskMemAlloc(16);
  ASSERT_NE(block, nullptr);
  // Realloc may move the block, so the returned pointer replaces the old one.
  block = CoTaskMemRealloc(block, 64);
  ASSERT_NE(block, nullptr);
  CoTaskMemFree(block);
  // Freeing null is accepted.
  CoTaskMemFree(nullptr);
}

}  // namespace
