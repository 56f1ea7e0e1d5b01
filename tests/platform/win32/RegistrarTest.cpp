// The registrar of in-process servers: a registration script applied to the registry and removed
// from it, with its keywords and replacements.

#include <statreg.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "standin/Registry.h"
#include "standin/SimHome.h"
#include "standin/Transcript.h"
#include "support/RegistryReads.h"

namespace {

using tessarine::test::RegistryDword;
using tessarine::test::RegistryKeyExists;
using tessarine::test::RegistryText;

// Creates every missing key along path and closes the handle at once. The status is ignored, so
// tests confirm the result through RegistryKeyExists.
void MakeKey(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  RegCloseKey(key);
}

// Removes the whole Software\\RegistrarTest tree before and after each test, so every script
// starts from a registry where that key is absent, which the parse-failure test relies on.
class RegistrarTest : public testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\RegistrarTest"); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\RegistrarTest"); }
};

// Covers each keyword these tests check. NoRemove keeps a key on unregister, ForceRemove deletes a
// key's subtree before writing it, and Delete removes a key. %MODULE% is a replacement, %% gives
// %, '' gives ', val sets a named value, and d takes decimal or 0x hex.
constexpr wchar_t kScript[] =
    L"HKCU\n"
    L"{\n"
    L"  NoRemove Software\n"
    L"  {\n"
    L"    NoRemove RegistrarTest\n"
    L"    {\n"
    L"      Server.1 = s 'Server Class'\n"
    L"      {\n"
    L"        Path = s '%MODULE%'\n"
    L"        ForceRemove Programmable\n"
    L"        Quoted = s 'It''s 100%% done'\n"
    L"        val Count = d 3\n"
    L"        val Mask = d 0x1F\n"
    L"        val Name = s 'text with spaces'\n"
    L"      }\n"
    L"      ForceRemove Fresh = s 'made new'\n"
    L"      Delete Stale\n"
    L"    }\n"
    L"  }\n"
    L"}\n";

TEST_F(RegistrarTest, AScriptWritesItsKeysValuesAndReplacements) {
  // Leftovers the script must clear: Fresh\\Leftover goes because Fresh is ForceRemove, and Stale
  // with its child because of Delete.
  MakeKey(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Fresh\\Leftover");
  MakeKey(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Stale\\Child");
  ATL::CRegObject registrar;
  // The replacement must be added before registering, since the script's %MODULE% is expanded from
  // it.
  ASSERT_EQ(registrar.AddReplacement(L"MODULE", L"C:\\Program Files\\Server.dll"), S_OK);
  ASSERT_EQ(registrar.StringRegister(kScript), S_OK);
  const std::wstring server = L"Software\\RegistrarTest\\Server.1";
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, server), L"Server Class");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, server + L"\\Path"), L"C:\\Program Files\\Server.dll");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, server + L"\\Quoted"), L"It's 100% done");
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, server + L"\\Programmable"));
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, server, L"Count"), 3u);
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, server, L"Mask"), 0x1Fu);
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, server, L"Name"), L"text with spaces");
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Fresh"), L"made new");
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Fresh\\Leftover"));
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Stale"));
}

// On unregister, NoRemove keys stay, and so does a key that still holds a sub-key the script never
// named (Path\\Theirs), along with its parents. The keys and values the script made are removed.
TEST_F(RegistrarTest, RemovingAScriptLeavesNoRemoveKeysAndKeysOthersFilled) {
  ATL::CRegObject registrar;
  registrar.AddReplacement(L"MODULE", L"server.dll");
  ASSERT_EQ(registrar.StringRegister(kScript), S_OK);
  // Someone else's key below one the script names, and a value of their own beside the script's.
  MakeKey(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Server.1\\Path\\Theirs");
  ASSERT_EQ(registrar.StringUnregister(kScript), S_OK);
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest"));
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Server.1\\Path\\Theirs"));
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Server.1\\Quoted"));
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Server.1\\Programmable"));
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Fresh"));
  // The script's value goes even though Server.1 itself must stay to hold Path.
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Server.1", L"Count"), std::nullopt);
  // Once the foreign subtree is gone, unregistering the same script again succeeds and now removes
  // Server.1 as well.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Server.1\\Path");
  ASSERT_EQ(registrar.StringUnregister(kScript), S_OK);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\Server.1"));
}

// Each broken script must fail with DISP_E_EXCEPTION and leave Software\\RegistrarTest absent,
// even where well-formed keys come before the error.
TEST_F(RegistrarTest, AScriptThatDoesNotParseChangesNothing) {
  ATL::CRegObject registrar;
  registrar.AddReplacement(L"MODULE", L"server.dll");
  const wchar_t* broken[] = {
      L"HKCU { Software { RegistrarTest { A = s 'a' } }",              // a brace left open
      L"HKXX { Software }",                                            // no such root
      L"HKCU { Software { RegistrarTest { A = x 'a' } } }",            // no such value type
      L"HKCU { Software { RegistrarTest { A = s 'unterminated } } }",  // a text left open
      L"HKCU { Software { RegistrarTest { A = s '%OTHER%' } } }",      // nothing given for OTHER
      L"HKCU { Software { RegistrarTest { val N = d twelve } } }",     // not a number
  };
  for (const wchar_t* script : broken) {
    // Tags any failure with the script that caused it.
    SCOPED_TRACE(script);
    EXPECT_EQ(registrar.StringRegister(script), DISP_E_EXCEPTION);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest"));
  }
}

// A script whose innermost key lies `levels` below HKEY_CURRENT_USER, under
// Software\RegistrarTest; its path is given too.
std::wstring NestedScript(int levels, std::wstring& path) {
  std::wstring script = L"HKCU { NoRemove Software { NoRemove RegistrarTest { ";
  path = L"Software\\RegistrarTest";
  // Software and RegistrarTest are levels 1 and 2, so K keys fill levels 3 to levels. For levels =
  // 5 that gives three K keys and the path Software\\RegistrarTest\\K\\K\\K.
  for (int level = 3; level <= levels; ++level) {
    script += L"K { ";
    path += L"\\K";
  }
  // Closes levels+1 braces, one for each key level plus the HKCU block. For 5 that is three K,
  // RegistrarTest, Software and HKCU.
  for (int level = 0; level <= levels; ++level) script += L"} ";
  return script;
}

TEST_F(RegistrarTest, KeysDeeperThanTheRegistryHoldsRefuseTheScript) {
  ATL::CRegObject registrar;
  // 513 is one level past what the registry holds, and 20000 checks that far deeper nesting is
  // refused the same way.
  for (const int levels : {513, 20000}) {
    SCOPED_TRACE(levels);
    std::wstring path;
    EXPECT_EQ(registrar.StringRegister(NestedScript(levels, path).c_str()), DISP_E_EXCEPTION);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest"));
  }
}

TEST_F(RegistrarTest, TheDeepestKeyTheRegistryHoldsRegistersAndIsReadBack) {
  ATL::CRegObject registrar;
  std::wstring path;
  ASSERT_EQ(registrar.StringRegister(NestedScript(512, path).c_str()), S_OK);
  // Clears the transcript, reloads the registry from its file, then expects the 512-level key back
  // with no line reported while loading.
  standin::TranscriptClear();
  standin::ReloadRegistry();
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, path));
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

// The registry file is replaced whole at each save, by a new file moved in its place: count those
// moves while a script of many keys registers and is removed. (Each move's event carries a cookie
// of its own, so the kernel never folds two into one.)
TEST_F(RegistrarTest, AScriptIsSavedOnceWhateverItsNumberOfKeys) {
  // Non-blocking, so read returns -1 once the queue is empty, which ends the draining loop instead
  // of waiting.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // IN_MOVED_TO fires when a file is renamed into the home folder, the way each save puts
  // registry.json in place.
  ASSERT_GE(inotify_add_watch(watch, standin::SimHomeFolder().c_str(), IN_MOVED_TO), 0);
  const auto saves = [watch] {
    int count = 0;
    // Aligned for inotify_event so the first record can be read through the cast.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        // len is nonzero only for events naming a file. The name is NUL-padded, so the string
        // stops at the name itself.
        if (event->len > 0 && std::string(event->name) == "registry.json") ++count;
        // Each record is a fixed header followed by len name bytes.
        at += sizeof(inotify_event) + event->len;
      }
    return count;
  };
  ATL::CRegObject registrar;
  std::wstring path;
  ASSERT_EQ(registrar.StringRegister(NestedScript(40, path).c_str()), S_OK);
  // saves() drains the queue, so each call counts only moves since the last one. The 38 K keys of
  // a 40-level script must still produce exactly one save.
  EXPECT_EQ(saves(), 1);
  ASSERT_EQ(registrar.StringUnregister(NestedScript(40, path).c_str()), S_OK);
  EXPECT_EQ(saves(), 1);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\RegistrarTest\\K"));
  close(watch);
}

TEST_F(RegistrarTest, AModulesScriptIsReadFromItsResource) {
  // ResourceRegister reads resource 101 of type REGISTRY from the module at this path, and the
  // same path is given as MODULE.
  const std::string program = TESSARINE_BINARY_DIR "/tests/test_platform_win32";
  // Widening one char at a time holds for ASCII paths only.
  const std::wstring path(program.begin(), program.end());
  ATL::CRegObject registrar;
  registrar.AddReplacement(L"MODULE", path.c_str());
  ASSERT_EQ(registrar.ResourceRegister(path.c_str(), 101, L"REGISTRY"), S_OK);
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, L"Software\\ResourceTest"), L"From " + path);
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, L"Software\\ResourceTest", L"Count"), 7u);
  ASSERT_EQ(registrar.ResourceUnregister(path.c_str(), 101, L"REGISTRY"), S_OK);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\ResourceTest"));
  // An id with no such resource gives the Win32 not-found error as an HRESULT.
  EXPECT_EQ(registrar.ResourceRegister(path.c_str(), 102, L"REGISTRY"),
            HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// This test is not in the fixture, so it removes its own tree. A second delete of a tree that is
// already gone reports ERROR_FILE_NOT_FOUND.
TEST(RegistryTreeTest, DeletingATreeRemovesEverythingBelowIt) {
  MakeKey(HKEY_CURRENT_USER, L"Software\\TreeTest\\A\\B\\C");
  MakeKey(HKEY_CURRENT_USER, L"Software\\TreeTest\\D");
  HKEY key = nullptr;
  RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\TreeTest", 0, KEY_WRITE, &key);
  const DWORD value = 1;
  RegSetValueExW(key, L"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  // Without a sub-key, what is below goes and the key stays.
  EXPECT_EQ(RegDeleteTreeW(key, nullptr), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\TreeTest"));
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\TreeTest\\A"));
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, L"Software\\TreeTest", L"V"), std::nullopt);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TreeTest"), ERROR_SUCCESS);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\TreeTest"));
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TreeTest"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
