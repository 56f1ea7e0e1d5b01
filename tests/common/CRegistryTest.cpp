#include "common/CRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Where the company key lies for the root that SetUp sets.
const wchar_t kCompanyPath[] = L"software\\Norvo";

class CRegistryTest : public testing::Test {
 protected:
  void SetUp() override { CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo"); }
  void TearDown() override { CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo"); }

  // Opens the key with the Win32 call directly, so checking for a key never creates it, as
  // CRegistry reads do.
  static bool KeyExists(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  // Writes a value of any type and size, so tests can plant data CRegistry would not write. A
  // failed ASSERT here ends only this helper, not the test.
  static void SetRaw(const std::wstring& section, const std::wstring& name, DWORD type, const void* data,
                     DWORD size) {
    HKEY key = CRegistry::OpenSubKey(section);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
};

TEST_F(CRegistryTest, WithoutCompanyReadsGiveDefaultsAndWritesFail) {
  // An empty company gives no company key.
  CRegistry::SetRoot(HKEY_CURRENT_USER, L"");
  EXPECT_EQ(CRegistry::OpenCompanyKey(), nullptr);
  EXPECT_EQ(CRegistry::ReadInt(L"Unset", L"Value", 17), 17);
  EXPECT_EQ(CRegistry::ReadString(L"Unset", L"Value", L"dflt"), L"dflt");
  EXPECT_FALSE(CRegistry::WriteInt(L"Unset", L"Value", 1));
  EXPECT_FALSE(CRegistry::WriteString(L"Unset", L"Value", L"x"));
  // The failed writes left no key behind.
  EXPECT_FALSE(KeyExists(L"software\\Unset"));
}

TEST_F(CRegistryTest, ValuesRoundTripUnderTheCompanyKey) {
  EXPECT_TRUE(CRegistry::WriteInt(L"TessarineMS", L"FuncState", -2));
  EXPECT_TRUE(CRegistry::WriteString(L"TessarineMS\\CurrentOptions", L"Level", L"Tables \x20AC"));
  // An empty section writes at the company key itself.
  EXPECT_TRUE(CRegistry::WriteString(L"", L"AtCompany", L""));
  EXPECT_EQ(CRegistry::ReadInt(L"TessarineMS", L"FuncState", 0), -2);
  EXPECT_EQ(CRegistry::ReadString(L"TessarineMS\\CurrentOptions", L"Level", L""), L"Tables \x20AC");
  EXPECT_EQ(CRegistry::ReadString(L"", L"AtCompany", L"dflt"), L"");
  EXPECT_TRUE(KeyExists(std::wstring(kCompanyPath) + L"\\TessarineMS\\CurrentOptions"));

  // The stored form: REG_DWORD of 4 bytes, REG_SZ with its terminating NUL.
  HKEY key = CRegistry::OpenSubKey(L"TessarineMS\\CurrentOptions");
  ASSERT_NE(key, nullptr);
  DWORD type = 0;
  DWORD size = 0;
  // A null data pointer asks only for the type and the size.
  EXPECT_EQ(RegQueryValueExW(key, L"Level", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 9 * sizeof(WCHAR));  // eight characters and the NUL
  RegCloseKey(key);
}

TEST_F(CRegistryTest, ReadingAMissingSectionCreatesItAndGivesTheDefault) {
  // Reading creates the missing section, as the check two lines down shows.
  EXPECT_EQ(CRegistry::ReadInt(L"Fresh", L"Missing", 5), 5);
  EXPECT_EQ(CRegistry::ReadString(L"Fresh", L"Missing", L"d"), L"d");
  EXPECT_TRUE(KeyExists(std::wstring(kCompanyPath) + L"\\Fresh"));
}

TEST_F(CRegistryTest, ReadIntReadsOnlyDwordValues) {
  const wchar_t one[] = L"1";
  SetRaw(L"Types", L"Text", REG_SZ, one, sizeof one);
  const BYTE four[4] = {1, 0, 0, 0};
  SetRaw(L"Types", L"Binary4", REG_BINARY, four, 4);
  const BYTE eight[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  SetRaw(L"Types", L"Binary8", REG_BINARY, eight, 8);
  const wchar_t tiny[] = L"";
  SetRaw(L"Types", L"EmptyText", REG_SZ, tiny, sizeof tiny);
  const DWORD number = 0x01020304;
  SetRaw(L"Types", L"Number", REG_DWORD, &number, 4);
  // A 4-byte REG_BINARY holds a DWORD's bytes yet is still refused, so only the REG_DWORD type is
  // read.
  for (const wchar_t* name : {L"Text", L"Binary4", L"Binary8", L"EmptyText"}) {
    SCOPED_TRACE(testing::Message() << name);
    EXPECT_EQ(CRegistry::ReadInt(L"Types", name, -7), -7);
  }
  EXPECT_EQ(CRegistry::ReadInt(L"Types", L"Number", -7), 0x01020304);
  // ReadString refuses a DWORD value in the same way.
  EXPECT_EQ(CRegistry::ReadString(L"Types", L"Number", L"d"), L"d");
}

TEST_F(CRegistryTest, ReadStringTakesTextUpToItsFirstNul) {
  struct TextCase {
    const char* name;
    DWORD type;
    std::wstring stored;  // the exact units stored, NULs included
    const wchar_t* expected;
  };
  // With no terminator, all stored units are read; REG_EXPAND_SZ comes back unexpanded, and
  // REG_BINARY gives the default.
  const TextCase cases[] = {
      {"terminated", REG_SZ, std::wstring(L"abc", 4), L"abc"},
      {"inner NUL", REG_SZ, std::wstring(L"ab\0cd", 6), L"ab"},
      {"no terminator", REG_SZ, L"abc", L"abc"},
      {"no data", REG_SZ, L"", L""},
      {"expandable", REG_EXPAND_SZ, std::wstring(L"%HOME%", 7), L"%HOME%"},
      {"binary", REG_BINARY, std::wstring(L"abc", 4), L"default"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The size covers every stored unit, so the extra NUL in the wide strings of length 4, 6 and 7
    // is written too.
    SetRaw(L"Texts", L"Value", c.type, c.stored.data(), static_cast<DWORD>(c.stored.size() * sizeof(WCHAR)));
    EXPECT_EQ(CRegistry::ReadString(L"Texts", L"Value", L"default"), c.expected);
  }
}

TEST_F(CRegistryTest, NullNameDeletesTheSectionAndNullValueDeletesTheValue) {
  ASSERT_TRUE(CRegistry::WriteString(L"Gone", L"A", L"1"));
  ASSERT_TRUE(CRegistry::WriteString(L"Gone", L"B", L"2"));
  // A null value deletes just that value.
  EXPECT_TRUE(CRegistry::WriteString(L"Gone", L"A", nullptr));
  EXPECT_EQ(CRegistry::ReadString(L"Gone", L"A", L"none"), L"none");
  EXPECT_EQ(CRegistry::ReadString(L"Gone", L"B", L"none"), L"2");
  // A null name with a null value deletes the whole section.
  EXPECT_TRUE(CRegistry::WriteString(L"Gone", nullptr, nullptr));
  EXPECT_FALSE(KeyExists(std::wstring(kCompanyPath) + L"\\Gone"));
}

TEST_F(CRegistryTest, KeysWithSubKeysAreNotDeleted) {
  ASSERT_TRUE(CRegistry::WriteInt(L"Parent\\Child", L"V", 1));
  // A key with a subkey is refused both by DeleteKey and by the null-name write. Once the child is
  // gone the parent deletes, and a second delete fails.
  EXPECT_FALSE(CRegistry::DeleteKey(L"Parent"));
  EXPECT_FALSE(CRegistry::WriteString(L"Parent", nullptr, nullptr));
  EXPECT_TRUE(KeyExists(std::wstring(kCompanyPath) + L"\\Parent\\Child"));
  EXPECT_TRUE(CRegistry::DeleteKey(L"Parent\\Child"));
  EXPECT_TRUE(CRegistry::DeleteKey(L"Parent"));
  EXPECT_FALSE(CRegistry::DeleteKey(L"Parent"));
  // Deleting a value that does not exist also fails.
  EXPECT_FALSE(CRegistry::DeleteValue(L"Other", L"Missing"));
}

TEST_F(CRegistryTest, EnumerateListsSubKeysOrTextValuesOfAnyLength) {
  const std::wstring longName(400, L'n');
  const std::wstring longText(1000, L't');
  ASSERT_TRUE(CRegistry::WriteString(L"List", L"first", L"1"));
  ASSERT_TRUE(CRegistry::WriteInt(L"List", L"number", 3));
  ASSERT_TRUE(CRegistry::WriteString(L"List", longName, longText));
  ASSERT_TRUE(CRegistry::WriteInt(L"List\\" + longName, L"v", 1));
  ASSERT_TRUE(CRegistry::WriteInt(L"List\\sub", L"v", 1));

  std::vector<std::wstring> names;
  std::vector<std::wstring> values;
  // Enumerate takes a root and a full path, not a section. With false it lists string values and
  // their text, skipping the DWORD, and keeps names of 400 and texts of 1000 characters whole.
  CRegistry::Enumerate(HKEY_CURRENT_USER, L"software\\Norvo\\List", false, names, values);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"first", longName}));
  EXPECT_EQ(values, (std::vector<std::wstring>{L"1", longText}));

  names.clear();
  values.clear();
  CRegistry::Enumerate(HKEY_CURRENT_USER, L"software\\Norvo\\List", true, names, values);
  // The test does not rely on any order of subkeys, so it finds each one instead of comparing
  // positions; the values array is left alone.
  EXPECT_EQ(names.size(), 2u);
  EXPECT_NE(std::find(names.begin(), names.end(), longName), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), L"sub"), names.end());
  EXPECT_TRUE(values.empty());

  // Entries are appended to what the arrays already hold.
  names = {L"kept"};
  values = {L"kept"};
  CRegistry::Enumerate(HKEY_CURRENT_USER, L"software\\Norvo\\List", false, names, values);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"kept", L"first", longName}));
  EXPECT_EQ(values, (std::vector<std::wstring>{L"kept", L"1", longText}));

  names.clear();
  values.clear();
  // A missing key gives no entries and is not created.
  CRegistry::Enumerate(HKEY_CURRENT_USER, L"software\\Norvo\\NoSuchKey", true, names, values);
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(KeyExists(L"software\\Norvo\\NoSuchKey"));
}

TEST_F(CRegistryTest, RootAndCompanyChooseWhereValuesGo) {
  CRegistry::SetRoot(HKEY_CURRENT_USER, L"Microsoft\\Office\\Excel\\Addins");
  ASSERT_TRUE(CRegistry::WriteInt(L"TessarineMSCE.XTSAddinMS", L"LoadBehavior", 3));
  CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
  // With the company restored, the same section holds no value, so the default 0 comes back.
  EXPECT_EQ(CRegistry::ReadInt(L"TessarineMSCE.XTSAddinMS", L"LoadBehavior", 0), 0);
  EXPECT_TRUE(KeyExists(L"software\\Microsoft\\Office\\Excel\\Addins\\TessarineMSCE.XTSAddinMS"));
}

}  // namespace
