// DllRegisterServer and DllUnregisterServer of the built add-in library: the keys and values Excel
// and COM look for, and the type library as Windows records it.

#include <optional>

#include "addin/server/AddinRoadFixture.h"
#include "support/FreshSimHome.h"
#include "support/RegistryReads.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

// The class, type library and interface identifiers the tests expect the add-in to use; every path
// checked below is built from them, so a change to the add-in's identifiers must be repeated here.
constexpr wchar_t kClsid[] = L"{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}";
constexpr wchar_t kLibid[] = L"{7A2D9C41-E35B-4F08-B6A1-0C9E4D37F25B}";
constexpr wchar_t kIid[] = L"{4E19C7B2-5A3D-4F60-9E8B-1D27C6A05F93}";
// Excel's per-user add-in key under HKEY_CURRENT_USER. Registration writes its values, and
// unregistration removes this key but must leave its parent Addins key in place.
constexpr wchar_t kAddinKey[] = L"Software\\Microsoft\\Office\\Excel\\Addins\\TessarineMSCE.XTSAddinMS";

using RegistrationTest = AddinRoadFixture;

// Makes no registration call of its own, so it reads whatever keys are present when the body
// starts.
TEST_F(RegistrationTest, RegisteringWritesTheClassItsProgIdsExcelsAddinKeyAndTheTypeLibrary) {
  const std::wstring classKey = std::wstring(L"CLSID\\") + kClsid;
  // One expected string value. A null name means the key's unnamed default value; otherwise it
  // names a value under that key.
  struct Expected {
    HKEY root;
    std::wstring path;
    const wchar_t* name;
    std::wstring text;
  };
  // The InprocServer32 default and the win64 type library path must both equal AddinPath(), so a
  // library registered from another location fails here.
  const Expected texts[] = {
      {HKEY_CLASSES_ROOT, L"TessarineMSCE.XTSAddinMS.1", nullptr, L"XTSAddinMSCE Class"},
      {HKEY_CLASSES_ROOT, L"TessarineMSCE.XTSAddinMS.1\\CLSID", nullptr, kClsid},
      {HKEY_CLASSES_ROOT, L"TessarineMSCE.XTSAddinMS", nullptr, L"XTSAddinMSCE Class"},
      {HKEY_CLASSES_ROOT, L"TessarineMSCE.XTSAddinMS\\CLSID", nullptr, kClsid},
      {HKEY_CLASSES_ROOT, L"TessarineMSCE.XTSAddinMS\\CurVer", nullptr, L"TessarineMSCE.XTSAddinMS.1"},
      {HKEY_CLASSES_ROOT, classKey, nullptr, L"XTSAddinMSCE Class"},
      {HKEY_CLASSES_ROOT, classKey + L"\\ProgID", nullptr, L"TessarineMSCE.XTSAddinMS.1"},
      {HKEY_CLASSES_ROOT, classKey + L"\\VersionIndependentProgID", nullptr, L"TessarineMSCE.XTSAddinMS"},
      {HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32", nullptr, AddinPath()},
      {HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {HKEY_CLASSES_ROOT, classKey + L"\\TypeLib", nullptr, kLibid},
      {HKEY_CURRENT_USER, kAddinKey, L"FriendlyName", L"TessarineMSCE"},
      {HKEY_CURRENT_USER, kAddinKey, L"Description", L"Tessarine for MicroStation CONNECT Edition"},
      {HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + kLibid + L"\\1.0", nullptr,
       L"TessarineMSCE 1.0 Type Library"},
      {HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + kLibid + L"\\1.0\\0\\win64", nullptr, AddinPath()},
      {HKEY_CLASSES_ROOT, std::wstring(L"Interface\\") + kIid, nullptr, L"IXTSAddin"},
      {HKEY_CLASSES_ROOT, std::wstring(L"Interface\\") + kIid + L"\\TypeLib", nullptr, kLibid},
      {HKEY_CLASSES_ROOT, std::wstring(L"Interface\\") + kIid + L"\\ProxyStubClsid32", nullptr,
       L"{00020424-0000-0000-C000-000000000046}"},
  };
  for (const Expected& expected : texts) {
    // Tags each failure with its key path. The InprocServer32 key and the add-in key each appear
    // twice and differ only by value name.
    SCOPED_TRACE(expected.path);
    EXPECT_EQ(RegistryText(expected.root, expected.path, expected.name), expected.text);
  }
  // The Programmable key only has to exist; its value is not read.
  EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, classKey + L"\\Programmable"));
  // LoadBehavior and CommandLineSafe are DWORD values, so they are read apart from the string
  // table above.
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kAddinKey, L"LoadBehavior"), 3u);
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kAddinKey, L"CommandLineSafe"), 1u);
}

TEST_F(RegistrationTest, UnregisteringRemovesWhatRegisteringWroteAndKeepsWhatOthersKeep) {
  // A class of someone else under CLSID, which the add-in's removal must leave.
  HKEY other = nullptr;
  // Adds an unrelated class under CLSID before unregistering. If unregistration deleted the whole
  // CLSID key instead of the add-in's own subkey, the check on this class below would fail.
  RegCreateKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{00000000-1111-2222-3333-444444444444}", 0, nullptr, 0,
                  KEY_WRITE, nullptr, &other, nullptr);
  RegCloseKey(other);
  // ASSERT stops the test here if unregistration fails, so the absence checks below do not each
  // report the same failure.
  ASSERT_EQ(CallAddinEntry("DllUnregisterServer"), S_OK);
  for (const std::wstring& gone :
       {std::wstring(L"TessarineMSCE.XTSAddinMS.1"), std::wstring(L"TessarineMSCE.XTSAddinMS"),
        std::wstring(L"CLSID\\") + kClsid, std::wstring(L"TypeLib\\") + kLibid,
        std::wstring(L"Interface\\") + kIid}) {
    // Streaming the path into the failure message names the key that survived.
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, gone)) << gone;
  }
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kAddinKey));
  EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, L"CLSID\\{00000000-1111-2222-3333-444444444444}"));
  // Only the add-in's own subkey may go; the shared Addins parent must remain.
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\Excel\\Addins"));
  // Registering again after a removal gives the same keys.
  ASSERT_EQ(CallAddinEntry("DllRegisterServer"), S_OK);
  // After removing and registering again, the server path must be written again.
  EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + kClsid + L"\\InprocServer32"),
            AddinPath());
}

TEST_F(RegistrationTest, RegisteringAgainReplacesAStaleClassKeyWhole) {
  // Registration does not write LocalServer32, so this key can only vanish if registration deletes
  // the class key and writes it again, rather than adding to it.
  const std::wstring stale = std::wstring(L"CLSID\\") + kClsid + L"\\LocalServer32";
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CLASSES_ROOT, stale.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  RegCloseKey(key);
  ASSERT_EQ(CallAddinEntry("DllRegisterServer"), S_OK);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, stale));
}

TEST_F(RegistrationTest, TheLibraryStaysWhileExcelHoldsItsObject) {
  using CanUnload = HRESULT (*)();
  const HMODULE addin = LoadLibraryW(AddinPath().c_str());
  ASSERT_NE(addin, nullptr);
  using AnyFunction = void (*)();
  // GetProcAddress returns FARPROC. Passing it through a generic function pointer type avoids a
  // direct cast between unrelated function pointer types.
  auto canUnload =
      reinterpret_cast<CanUnload>(reinterpret_cast<AnyFunction>(GetProcAddress(addin, "DllCanUnloadNow")));
  ASSERT_NE(canUnload, nullptr);
  // The expected sequence is S_OK before Excel starts, S_FALSE while Excel holds the add-in's
  // object, and S_OK again once Excel has closed.
  EXPECT_EQ(canUnload(), S_OK);
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  EXPECT_EQ(canUnload(), S_FALSE);
  excelcom::UserClosesExcel();
  EXPECT_EQ(canUnload(), S_OK);
  FreeLibrary(addin);
}

}  // namespace
}  // namespace tessarine::test
