/*
 * Writes keys and values into the current-user and local-machine hives through the Win32 registry
 * API, then checks the exact text "registry dump" prints. The whole tree is printed with two
 * spaces of indentation per level; a single key given by its path is printed with its values.
 * SetUp runs before each test because every dump reads what SetUp wrote. Missing keys, unknown
 * roots and unknown verbs are checked by exit code alone.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/RunSim.h"

namespace {

using tessarine::test::RunSim;
using tessarine::test::SimRun;

// RegCreateKeyExW opens the key if it already exists, so repeated SetUp runs are harmless. Null
// data only makes sure the key exists. A failed create ends the helper before any value is set.
void SetValue(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  if (data != nullptr) {
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size));
  }
  RegCloseKey(key);
}

class RegistryDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // sizeof text counts the terminating wide NUL, which is included in the size stored for the
    // REG_SZ value.
    const wchar_t text[] = L"C:\\Work \"a\" \u00e9";
    const DWORD state = 1;
    const BYTE blob[] = {0x01, 0xAB};
    SetValue(HKEY_CURRENT_USER, L"Software\\Norvo\\TessarineMS", L"LastPath", REG_SZ, text, sizeof text);
    SetValue(HKEY_CURRENT_USER, L"Software\\Norvo\\TessarineMS", L"FuncState", REG_DWORD, &state,
             sizeof state);
    // A null value name sets the key's default value, which the dump prints as (Default).
    SetValue(HKEY_CURRENT_USER, L"Software\\Norvo\\TessarineMS", nullptr, REG_BINARY, blob, sizeof blob);
    SetValue(HKEY_CURRENT_USER, L"Software\\Norvo\\AutoOptions", nullptr, 0, nullptr, 0);
    SetValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\CLSID", nullptr, 0, nullptr, 0);
  }
};

TEST_F(RegistryDumpTest, PrintsEveryKeyWithItsTypedValuesIndented) {
  const SimRun run = RunSim("registry dump");
  EXPECT_EQ(0, run.exitCode);
  // In this expected text, subkeys come in name order, and values come in the order SetUp set
  // them. The string is escaped (backslash and quote) with its accented letter as UTF-8 bytes. The
  // DWORD is shown both as eight hex digits and in decimal.
  EXPECT_EQ(
      "HKEY_CURRENT_USER\n"
      "  Software\n"
      "    Classes\n"
      "    Norvo\n"
      "      AutoOptions\n"
      "      TessarineMS\n"
      "        \"LastPath\" = REG_SZ \"C:\\\\Work \\\"a\\\" \xC3\xA9\"\n"
      "        \"FuncState\" = REG_DWORD 0x00000001 (1)\n"
      "        (Default) = REG_BINARY 01 AB\n"
      "HKEY_LOCAL_MACHINE\n"
      "  SOFTWARE\n"
      "    Classes\n"
      "      CLSID\n",
      run.out);
}

TEST_F(RegistryDumpTest, PrintsOneKeyWhenGivenItsPath) {
  // The header repeats the path as given, with its short root, and the values are indented one
  // level below it.
  const SimRun run = RunSim("registry dump 'HKCU\\Software\\Norvo\\TessarineMS'");
  EXPECT_EQ(0, run.exitCode);
  EXPECT_EQ(
      "HKCU\\Software\\Norvo\\TessarineMS\n"
      "  \"LastPath\" = REG_SZ \"C:\\\\Work \\\"a\\\" \xC3\xA9\"\n"
      "  \"FuncState\" = REG_DWORD 0x00000001 (1)\n"
      "  (Default) = REG_BINARY 01 AB\n",
      run.out);
}

TEST_F(RegistryDumpTest, FailsForAMissingKeyAnUnknownRootOrAnUnknownVerb) {
  // A missing key exits with 1; an unknown root or verb is wrong use and exits with 2.
  EXPECT_EQ(1, RunSim("registry dump 'HKCU\\Software\\Missing'").exitCode);
  EXPECT_EQ(2, RunSim("registry dump 'HKEY_USERS\\x'").exitCode);
  EXPECT_EQ(2, RunSim("registry undo").exitCode);
}

}  // namespace
