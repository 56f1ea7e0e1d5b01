/*
 * Exercises the session environment. InitEnvironment stores the session's settings and the
 * add-in's registration under the current user's registry key. It creates a hidden session window
 * bound to the target table and the owner tool, and, unless the session is an update, a named file
 * mapping for drawing info. ExitEnvironment undoes all of this and resets the in-memory state.
 * Further tests cover the add-in registration check, removing product entries from Excel's
 * resiliency lists, the install path lookup and AddBackslash.
 */
#include <DgnPlatform/ConfigurationManager.h>
#include <standin/SimHome.h>

#include <filesystem>
#include <fstream>

#include "app/link/DrawingInfoMapping.h"
#include "common/CRegistry.h"
#include "tests/app/link/SessionFixture.h"

namespace tessarine::test {
namespace {

using Bentley::DgnPlatform::ConfigurationManager;

// Registry key the session writes its settings under; the tests read the values back from it.
constexpr wchar_t kNorvoKey[] = L"Software\\Norvo\\TessarineMS";
constexpr wchar_t kMappingName[] = L"5E7B2A90-1C4D-4b3e-9F86-D2A07C51E8B4";

// The handle opened for the check is closed at once, so the check itself never keeps the mapping
// alive after ExitEnvironment has released it.
bool MappingExists() {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, kMappingName);
  if (mapping == nullptr) return false;
  CloseHandle(mapping);
  return true;
}

class SessionEnvironmentTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Configuration variables are undefined before and after each test, so a variable one test
    // defines cannot reach the next.
    ConfigurationManager::UndefineAll();
  }
  void TearDown() override {
    ConfigurationManager::UndefineAll();
    SessionTest::TearDown();
  }
};

TEST_F(SessionEnvironmentTest, InitEnvironmentPreparesTheSessionAndExitLeavesNothingBehind) {
  // These two variables become the map file and workspace name entries checked below.
  ConfigurationManager::DefineVariable(L"NORVO_TS_AFM", L"C:\\maps\\office.afm");
  ConfigurationManager::DefineVariable(L"_USTN_USERNAME", L"roads");
  SetFunctionState(kFuncEdit);
  ASSERT_EQ(InitEnvironment(&g_tableModel, &m_tool), 1);

  EXPECT_EQ(g_cellReady, 0);
  // The function state set before InitEnvironment is stored as the FuncState value.
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kNorvoKey, L"FuncState"), 1);
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kNorvoKey, L"TessarineAfmFile"), L"C:\\maps\\office.afm");
  // The options file variable is not defined, so its entry is written empty rather than left
  // missing.
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kNorvoKey, L"TessarineOptFile"), L"");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kNorvoKey, L"CurWorkspaceName"), L"roads");
  // Only that some drawing folder value was written is checked, not its text.
  EXPECT_NE(RegistryText(HKEY_CURRENT_USER, kNorvoKey, L"CurDrawingFolder"), L"<no value>");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kAddinRegistrationKey, L"FriendlyName"), L"TessarineMSCE");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kAddinRegistrationKey, L"Description"), L"TessarineMSCE");
  // A LoadBehavior of 3 makes Office load the add-in at startup; exit sets it to 0.
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kAddinRegistrationKey, L"LoadBehavior"), 3);
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kAddinRegistrationKey, L"CommandLineSafe"), 1);

  // The window is found by its caption, as the add-in finds it; it must be the global session's
  // window and stay hidden.
  const HWND window = FindWindowW(nullptr, kSessionWindowCaption);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window, g_excelSession->GetSafeHwnd());
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(g_excelSession->m_pTargetTable, &g_tableModel);
  EXPECT_EQ(g_excelSession->m_pOwnerTool, &m_tool);
  EXPECT_TRUE(MappingExists());

  ASSERT_EQ(ExitEnvironment(), 1);
  EXPECT_EQ(g_excelSession, nullptr);
  EXPECT_EQ(FindWindowW(nullptr, kSessionWindowCaption), nullptr);
  EXPECT_FALSE(MappingExists());
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kAddinRegistrationKey, L"LoadBehavior"), 0);
  EXPECT_EQ(GetFunctionState(), kFuncCreate);
  EXPECT_EQ(g_cellReady, 1);
  // Exit also clears the current setup.
  EXPECT_EQ(GetCurrentSetup(), nullptr);
  // The in-memory state is reset; the add-in's copy keeps what the session wrote.
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kNorvoKey, L"FuncState"), 1);

  // A second exit finds nothing to release and still switches the add-in off.
  SetRegistryLoadBehavior(3);
  // With no session left, exit still returns 1 and sets LoadBehavior back to 0 from the 3 written
  // just above.
  EXPECT_EQ(ExitEnvironment(), 1);
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kAddinRegistrationKey, L"LoadBehavior"), 0);
}

TEST_F(SessionEnvironmentTest, SessionValuesOfAnEarlierSessionCarryOverOnlyForTheWorkspaceName) {
  ConfigurationManager::DefineVariable(L"NORVO_TS_OPT", L"C:\\opts\\a.opt");
  ConfigurationManager::DefineVariable(L"_USTN_USERNAME", L"first");
  ASSERT_EQ(InitEnvironment(&g_tableModel, &m_tool), 1);
  ExitEnvironment();
  ConfigurationManager::UndefineAll();
  // Defined but empty, the workspace name variable leaves the earlier session's name in place; the
  // options file, now undefined, is written empty instead.
  ConfigurationManager::DefineVariable(L"_USTN_USERNAME", L"");
  ASSERT_EQ(InitEnvironment(&g_tableModel, &m_tool), 1);
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kNorvoKey, L"TessarineOptFile"), L"");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kNorvoKey, L"CurWorkspaceName"), L"first");
}

TEST_F(SessionEnvironmentTest, ASecondInitKeepsTheWindowAndItsOwnerButTakesTheNewTarget) {
  ASSERT_EQ(InitEnvironment(&g_tableModel, &m_tool), 1);
  CSignalDlg* window = g_excelSession;
  TestOwnerTool other;
  CTessarine table;
  // A second init reuses the existing window: the owner tool stays the first one, while the target
  // table is replaced.
  ASSERT_EQ(InitEnvironment(&table, &other), 1);
  EXPECT_EQ(g_excelSession, window);
  EXPECT_EQ(window->m_pOwnerTool, &m_tool);
  EXPECT_EQ(window->m_pTargetTable, &table);
  EXPECT_FALSE(window->m_multiImport);
  // Calling with no table and no owner switches the window to multi-import.
  ASSERT_EQ(InitEnvironment(nullptr, nullptr), 1);
  EXPECT_TRUE(window->m_multiImport);
  ExitEnvironment();
}

TEST_F(SessionEnvironmentTest, AnUpdateSessionPublishesNoDrawingInfo) {
  SetFunctionState(kFuncUpdate);
  ASSERT_EQ(InitEnvironment(&g_tableModel, nullptr), 1);
  // An update session publishes no drawing info, so no mapping is created.
  EXPECT_FALSE(MappingExists());
}

TEST_F(SessionEnvironmentTest, AnAddinNotRegisteredFailsAndSpeaksOnlyWhenItsLibraryIsThere) {
  RegisterAddin(false);
  // With the class key removed, init fails and makes no window; no warning is given while the
  // add-in library file is absent.
  EXPECT_EQ(InitEnvironment(&g_tableModel, &m_tool), 0);
  EXPECT_EQ(g_excelSession, nullptr);
  EXPECT_FALSE(TranscriptMentions(L"isn't registered"));

  const std::filesystem::path library = standin::NativePath(GetAddinDllPath());
  std::filesystem::create_directories(library.parent_path());
  // A placeholder file at the library's path is enough for the warning; it is removed before the
  // transcript is checked.
  std::ofstream(library) << "library";
  EXPECT_EQ(InitEnvironment(&g_tableModel, &m_tool), 0);
  std::filesystem::remove(library);
  EXPECT_TRUE(TranscriptHasLine(
      L"MicroStation message box: [warning] Norvo Tessarine: Tessarine.dll isn't registered normally. Please "
      L"close MicroStation and reinstall Tessarine."));
  EXPECT_EQ(g_excelSession, nullptr);
}

TEST_F(SessionEnvironmentTest, TheProjectWiseOfficeAddinIsSetToLoadOnlyWhenItIsRegistered) {
  constexpr wchar_t kProjectWise[] =
      L"Software\\Microsoft\\Office\\Excel\\Addins\\PWOfficeAddIn.ConnectProxy_16";
  // The other Office add-in's key is removed first, so RegistryDword reports -1 (missing) and the
  // check must not create it.
  RegDeleteKeyW(HKEY_CURRENT_USER, kProjectWise);
  ASSERT_EQ(CheckAddinRegistration(), 1);
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kProjectWise, L"LoadBehavior"), -1);
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, kProjectWise, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegCloseKey(key);
  ASSERT_EQ(CheckAddinRegistration(), 1);
  // Once that key exists, the check sets its LoadBehavior to 3.
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kProjectWise, L"LoadBehavior"), 3);
  RegDeleteKeyW(HKEY_CURRENT_USER, kProjectWise);
}

// Excel keeps its disabled and startup items as binary UTF-16 data; any value that mentions the
// product goes, whatever the letter case, and every other value stays.
TEST_F(SessionEnvironmentTest, ExcelResiliencyListsLoseEveryValueThatMentionsTheProduct) {
  struct Value {
    const wchar_t* key;
    const wchar_t* name;
    // Each value is built with an explicit length, so its embedded NULs are kept.
    std::u16string data;
    bool kept;
  };
  // The match ignores letter case, finds the name after leading NULs and scans every Office
  // version's key; a value with the name split by a space is kept.
  const std::vector<Value> values = {
      {L"Software\\Microsoft\\Office\\16.0\\Excel\\Resiliency\\DisabledItems", L"1A2B",
       std::u16string(u"\x0001\0c:\\program files\\norvo\\TESSARINEmsce.dll\0", 44), false},
      {L"Software\\Microsoft\\Office\\16.0\\Excel\\Resiliency\\DisabledItems", L"3C4D",
       std::u16string(u"c:\\other\\addin.dll\0", 19), true},
      {L"Software\\Microsoft\\Office\\14.0\\Excel\\Resiliency\\StartupItems", L"old",
       std::u16string(u"\0\0tessarine\0", 12), false},
      {L"Software\\Microsoft\\Office\\17.0\\Excel\\Resiliency\\StartupItems", L"next",
       std::u16string(u"Tessa rine\0", 11), true},
  };
  for (const Value& value : values) {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, value.key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    std::vector<BYTE> bytes;
    // Each UTF-16 unit is stored low byte first, as the binary data is laid out.
    for (char16_t unit : value.data) {
      bytes.push_back(static_cast<BYTE>(unit & 0xFF));
      bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    RegSetValueExW(key, value.name, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
  }
  CleanExcelResiliency(L"Tessarine");
  for (const Value& value : values) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, value.key, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    const bool present =
        RegQueryValueExW(key, value.name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    EXPECT_EQ(present, value.kept) << std::filesystem::path(value.name).string();
    // Each value is deleted afterwards, so no test data stays in the registry.
    RegDeleteValueW(key, value.name);
    RegCloseKey(key);
  }
}

TEST_F(SessionEnvironmentTest, InstallPathEndsWithABackslashAndIsEmptyWhenNotInstalled) {
  constexpr wchar_t kInstall[] = L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine";
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kInstall);
  EXPECT_EQ(GetInstallPath(), L"");
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, kInstall, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  // A key without a Path value still gives an empty path.
  EXPECT_EQ(GetInstallPath(), L"");
  const std::wstring path = L"C:\\Program Files\\Norvo\\Tessarine";
  RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>((path.size() + 1) * sizeof(WCHAR)));
  RegCloseKey(key);
  EXPECT_EQ(GetInstallPath(), L"C:\\Program Files\\Norvo\\Tessarine\\");
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kInstall);
}

TEST(AddBackslashTest, AppendsOneBackslashUnlessThereIsOne) {
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"", L"\\"}, {L"C:\\work", L"C:\\work\\"}, {L"C:\\work\\", L"C:\\work\\"}, {L"a/", L"a/\\"}};
  for (auto [path, expected] : cases) {
    AddBackslash(path);
    EXPECT_EQ(path, expected);
  }
}

}  // namespace
}  // namespace tessarine::test
