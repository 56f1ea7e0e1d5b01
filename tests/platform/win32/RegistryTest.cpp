/*
 * Tests the registry functions of this program's Windows layer, and how it keeps the registry in
 * registry.json under standin::SimHomeFolder(). The RegistryTest fixture gives each test its own
 * key, and its helpers wrap the two-step size-then-read calls and index-by-index enumeration. The
 * file tests move the real file aside, write their own content and call standin::ReloadRegistry,
 * then put the file back and reload, so later tests see the same registry.
 * standin::TranscriptClear and TranscriptLines capture what the layer reports, such as files that
 * cannot be read or written. The last tests check how HKEY_CLASSES_ROOT combines the user's and
 * the machine's Classes keys.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "standin/Registry.h"
#include "standin/SimHome.h"
#include "standin/Transcript.h"
#include "support/FreshSimHome.h"

namespace {

// REG_SZ data carries its terminating NUL, so "abc" gives 4 * sizeof(WCHAR) bytes.
std::vector<BYTE> SzBytes(const std::wstring& text) {
  const auto* begin = reinterpret_cast<const BYTE*>(text.c_str());
  return std::vector<BYTE>(begin, begin + (text.size() + 1) * sizeof(WCHAR));
}

// Each test works below its own key of HKEY_CURRENT_USER\Software\RegistryTest.
class RegistryTest : public ::testing::Test {
 protected:
  // The key is named after the test, e.g. Software\\RegistryTest\\DeletedValueIsGone. TearDown
  // only closes the handle, so the key and whatever the test put under it stay in the registry.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info->name();
    m_path = L"Software\\RegistryTest\\" + std::wstring(name.begin(), name.end());
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &m_key, nullptr));
  }
  void TearDown() override { RegCloseKey(m_key); }

  // Returns a full-access handle to a new or existing key, filling disposition when asked. On
  // failure the error is recorded and nullptr comes back. The caller closes the handle.
  HKEY Create(HKEY parent, const std::wstring& subKey, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(parent, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &key, disposition));
    return key;
  }
  void SetString(HKEY key, LPCWSTR name, const std::wstring& text) {
    const auto bytes = SzBytes(text);
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExW(key, name, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size())));
  }
  void SetDword(HKEY key, LPCWSTR name, DWORD value) {
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value));
  }
  // Queries the size with a null buffer, then reads. "<missing>" stands for a value that is not
  // there, and tests compare against it. The extra zeroed element keeps the result terminated even
  // if the stored data lacks its NUL.
  std::wstring GetString(HKEY key, LPCWSTR name) {
    DWORD size = 0;
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return L"<missing>";
    std::vector<WCHAR> text(size / sizeof(WCHAR) + 1);
    EXPECT_EQ(ERROR_SUCCESS,
              RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    return text.data();
  }
  // Enumerates by index until ERROR_NO_MORE_ITEMS. length is reset each round because the call
  // overwrites it with the name's length in characters, without the NUL; names up to 299
  // characters fit.
  std::vector<std::wstring> SubKeyNames(HKEY key) {
    std::vector<std::wstring> names;
    WCHAR name[300];
    for (DWORD i = 0;; ++i) {
      DWORD length = 300;
      const LONG status = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) break;
      EXPECT_EQ(ERROR_SUCCESS, status);
      names.emplace_back(name, length);
    }
    return names;
  }
  // The same walk as SubKeyNames, over value names.
  std::vector<std::wstring> ValueNames(HKEY key) {
    std::vector<std::wstring> names;
    WCHAR name[300];
    for (DWORD i = 0;; ++i) {
      DWORD length = 300;
      const LONG status = RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) break;
      EXPECT_EQ(ERROR_SUCCESS, status);
      names.emplace_back(name, length);
    }
    return names;
  }

  // m_path is relative to HKEY_CURRENT_USER, and m_key is a KEY_ALL_ACCESS handle to it.
  std::wstring m_path;
  HKEY m_key = nullptr;
};

TEST_F(RegistryTest, CreateMakesEveryMissingKeyAndReportsWhetherItWasNew) {
  DWORD disposition = 0;
  // Three missing levels are made in one call.
  HKEY key = Create(m_key, L"One\\Two\\Three", &disposition);
  EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
  RegCloseKey(key);
  // The same path in other cases opens the existing keys, and the stored name keeps the case it
  // was first given ("Three").
  key = Create(m_key, L"one\\TWO\\three", &disposition);
  EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);
  RegCloseKey(key);

  HKEY opened = nullptr;
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(m_key, L"One\\Two", 0, KEY_READ, &opened));
  EXPECT_EQ(std::vector<std::wstring>{L"Three"}, SubKeyNames(opened));
  RegCloseKey(opened);
}

TEST_F(RegistryTest, AKeyDeeperThan512LevelsIsNotMade) {
  // m_path is three levels below the root.
  std::wstring deepest = m_path;
  // m_path is levels 1 to 3, so adding K for levels 4 to 512 reaches the 512-level limit. One more
  // K would be level 513.
  for (int level = 4; level <= 512; ++level) deepest += L"\\K";
  HKEY key = Create(HKEY_CURRENT_USER, deepest);
  RegCloseKey(key);
  HKEY tooDeep = nullptr;
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyExW(HKEY_CURRENT_USER, (deepest + L"\\K").c_str(), 0,
                                                     nullptr, 0, KEY_ALL_ACCESS, nullptr, &tooDeep, nullptr));
  // A refused create must leave the output handle null.
  EXPECT_EQ(nullptr, tooDeep);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegOpenKeyExW(HKEY_CURRENT_USER, (deepest + L"\\K").c_str(), 0, KEY_READ, &tooDeep));
  // What was made reads back in the next process.
  standin::TranscriptClear();
  standin::ReloadRegistry();
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, deepest.c_str(), 0, KEY_READ, &key));
  RegCloseKey(key);
  EXPECT_TRUE(standin::TranscriptLines().empty());
  // Removes this test's tree so the 512-level chain is not kept in the file.
  RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
}

TEST_F(RegistryTest, OpeningAMissingKeyFailsWithoutMakingIt) {
  // Set to a non-null value first, so the test can see the failed open write nullptr into it.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(m_key, L"Missing", 0, KEY_READ, &key));
  EXPECT_EQ(nullptr, key);
  EXPECT_TRUE(SubKeyNames(m_key).empty());
}

TEST_F(RegistryTest, NullAndEmptyValueNamesBothMeanTheDefaultValue) {
  SetString(m_key, nullptr, L"default text");
  EXPECT_EQ(L"default text", GetString(m_key, L""));
  SetString(m_key, L"", L"replaced");
  EXPECT_EQ(L"replaced", GetString(m_key, nullptr));
  // Both names reach one value, listed once with the empty name.
  EXPECT_EQ(std::vector<std::wstring>{L""}, ValueNames(m_key));
}

TEST_F(RegistryTest, TextIsStoredWithItsNulAndReadBySizeQueryThenRead) {
  SetString(m_key, L"Name", L"abc");
  DWORD type = 0;
  DWORD size = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(m_key, L"Name", nullptr, &type, nullptr, &size));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(4 * sizeof(WCHAR), size);

  // A buffer too small gets ERROR_MORE_DATA, and the size is updated to the bytes needed.
  WCHAR shortBuffer[2] = {L'x', L'x'};
  DWORD shortSize = sizeof shortBuffer;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(m_key, L"Name", nullptr, nullptr,
                                              reinterpret_cast<BYTE*>(shortBuffer), &shortSize));
  EXPECT_EQ(size, shortSize);

  // Exactly four WCHARs, "abc" plus NUL, is enough.
  WCHAR buffer[4] = {};
  DWORD bufferSize = sizeof buffer;
  ASSERT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(m_key, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &bufferSize));
  EXPECT_EQ(std::wstring(L"abc"), buffer);
  EXPECT_EQ(size, bufferSize);
}

TEST_F(RegistryTest, DwordAndBinaryValuesReadBackExactly) {
  SetDword(m_key, L"Count", 0x12345678);
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  ASSERT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(m_key, L"Count", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  EXPECT_EQ(0x12345678u, value);

  // Zero and 0xFF bytes must come back unchanged; the 8-byte buffer is larger than needed, and
  // size reports the 5 bytes stored.
  const BYTE blob[] = {0x00, 0xFF, 0x10, 0x00, 0x7F};
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(m_key, L"Blob", 0, REG_BINARY, blob, sizeof blob));
  BYTE read[8] = {};
  size = sizeof read;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(m_key, L"Blob", nullptr, &type, read, &size));
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  EXPECT_EQ(std::vector<BYTE>(blob, blob + sizeof blob), std::vector<BYTE>(read, read + size));
}

TEST_F(RegistryTest, AFourByteBufferRefusesLongerData) {
  // The registry helper reads integers into a four-byte buffer and relies on this refusal.
  SetString(m_key, L"Text", L"12345");
  DWORD value = 0;
  DWORD size = sizeof value;
  EXPECT_EQ(ERROR_MORE_DATA,
            RegQueryValueExW(m_key, L"Text", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
  // "12345" plus NUL is 6 WCHARs, and the refusal reports that size.
  EXPECT_EQ(6 * sizeof(WCHAR), size);
}

TEST_F(RegistryTest, MissingValuesAndBadHandlesGiveTheirErrors) {
  DWORD size = 0;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(m_key, L"Nothing", nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(m_key, L"Nothing"));
  const HKEY bogus = reinterpret_cast<HKEY>(0x7777);
  // A handle the layer never issued is rejected, even by RegCloseKey.
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueExW(bogus, L"x", nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(bogus));
}

TEST_F(RegistryTest, DeletedValueIsGone) {
  SetDword(m_key, L"Gone", 1);
  // Deletion matches the value name ignoring case.
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueW(m_key, L"GONE"));
  EXPECT_EQ(L"<missing>", GetString(m_key, L"Gone"));
}

TEST_F(RegistryTest, SetKeyValueMakesAMissingSubKeyOrSetsTheKeyItself) {
  const DWORD count = 7;
  // RegSetKeyValueW creates the missing One\\Two on the way.
  ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(m_key, L"One\\Two", L"Count", REG_DWORD, &count, sizeof count));
  const auto text = SzBytes(L"default of two");
  // Another case reaches the same key, and a null value name sets its default value.
  ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(m_key, L"ONE\\two", nullptr, REG_SZ, text.data(),
                                           static_cast<DWORD>(text.size())));
  EXPECT_EQ(std::vector<std::wstring>{L"One"}, SubKeyNames(m_key));
  HKEY two = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(m_key, L"One\\Two", 0, KEY_READ, &two));
  DWORD value = 0, size = sizeof value, type = 0;
  EXPECT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(two, L"Count", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  EXPECT_EQ(7u, value);
  EXPECT_EQ(L"default of two", GetString(two, nullptr));
  // A null or empty sub-key names the key itself, with the access it was opened with.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetKeyValueW(two, nullptr, L"Count", REG_DWORD, &count, sizeof count));
  RegCloseKey(two);
  const auto own = SzBytes(L"on the key itself");
  // An empty sub-key also means m_key itself, which has full access.
  ASSERT_EQ(ERROR_SUCCESS,
            RegSetKeyValueW(m_key, L"", L"Own", REG_SZ, own.data(), static_cast<DWORD>(own.size())));
  EXPECT_EQ(L"on the key itself", GetString(m_key, L"Own"));
}

TEST_F(RegistryTest, AKeyWithSubKeysCannotBeDeleted) {
  RegCloseKey(Create(m_key, L"Parent\\Child"));
  // RegDeleteKeyW refuses a key that still has sub-keys. The child goes first, then the parent,
  // here named in another case.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(m_key, L"Parent"));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(m_key, L"Parent\\Child"));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(m_key, L"parent"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(m_key, L"Parent"));
  EXPECT_TRUE(SubKeyNames(m_key).empty());
}

TEST_F(RegistryTest, AHandleToADeletedKeyReportsIt) {
  HKEY doomed = Create(m_key, L"Doomed");
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(m_key, L"Doomed"));
  DWORD size = 0;
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExW(doomed, L"x", nullptr, nullptr, nullptr, &size));
  // The handle still closes normally, but every query through it reports the deletion.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(doomed));
}

TEST_F(RegistryTest, SubKeysEnumerateInNameOrderAndValuesInCreationOrder) {
  for (const wchar_t* name : {L"gamma", L"Alpha", L"beta"}) RegCloseKey(Create(m_key, name));
  // Sub-keys list sorted ignoring case, while values keep the order they were first set in.
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}), SubKeyNames(m_key));

  SetDword(m_key, L"zeta", 1);
  SetDword(m_key, L"Alpha", 2);
  SetDword(m_key, L"mid", 3);
  SetDword(m_key, L"ZETA", 4);  // an existing value keeps its place and name
  EXPECT_EQ((std::vector<std::wstring>{L"zeta", L"Alpha", L"mid"}), ValueNames(m_key));
}

TEST_F(RegistryTest, EnumerationGivesLongNamesAndDataWhenAskedWithTheRightSizes) {
  const std::wstring longName(300, L'n');
  const std::wstring longText(600, L't');
  SetString(m_key, longName.c_str(), longText);

  WCHAR name[260];
  DWORD nameLength = 260;
  // A 300-character name cannot fit 260 characters.
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueW(m_key, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr));

  DWORD maxName = 0;
  DWORD maxData = 0;
  DWORD values = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(m_key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            &values, &maxName, &maxData, nullptr, nullptr));
  EXPECT_EQ(1u, values);
  // maxName is counted in characters without the NUL, while maxData is in bytes with it (600
  // characters plus the NUL).
  EXPECT_EQ(300u, maxName);
  EXPECT_EQ(601 * sizeof(WCHAR), maxData);

  // The extra character leaves room for the name's NUL. bigData is exactly 601 characters, so the
  // NUL ends the wstring read below.
  std::vector<WCHAR> bigName(maxName + 1);
  std::vector<WCHAR> bigData(maxData / sizeof(WCHAR));
  DWORD bigNameLength = maxName + 1;
  DWORD dataSize = maxData;
  DWORD type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegEnumValueW(m_key, 0, bigName.data(), &bigNameLength, nullptr, &type,
                                         reinterpret_cast<BYTE*>(bigData.data()), &dataSize));
  EXPECT_EQ(longName, std::wstring(bigName.data(), bigNameLength));
  EXPECT_EQ(longText, std::wstring(bigData.data()));
}

TEST_F(RegistryTest, QueryInfoCountsSubKeysAndValues) {
  RegCloseKey(Create(m_key, L"Short"));
  RegCloseKey(Create(m_key, L"LongerName"));
  SetDword(m_key, L"v", 1);
  DWORD subKeys = 0;
  DWORD maxSubKey = 0;
  DWORD values = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(m_key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr,
                                            &values, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(2u, subKeys);
  // The longest sub-key name, "LongerName", has 10 characters.
  EXPECT_EQ(10u, maxSubKey);
  EXPECT_EQ(1u, values);
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCase) {
  HKEY key = Create(m_key, L"MixedCase");
  SetString(key, L"Value", L"x");
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(m_key, L"MIXEDcase", 0, KEY_READ, &key));
  EXPECT_EQ(L"x", GetString(key, L"vALUE"));
  RegCloseKey(key);
}

// Windows folds case beyond ASCII: accented Latin, Greek and Cyrillic letters are one name in either
// case; "ß" has no one-letter capital and stays itself.
TEST_F(RegistryTest, NamesOutsideAsciiIgnoreCaseToo) {
  // Builds non-ASCII names whose other-case forms are opened below: "Été" opened as "éTÉ", a Greek
  // and Cyrillic name in the opposite case, and "Straße" in capitals.
  HKEY key = Create(m_key, L"\u00c9t\u00e9");
  SetString(key, L"\u0394\u03ad\u03bb\u03c4\u03b1 \u0436", L"y");
  SetString(key, L"Stra\u00dfe", L"z");
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(m_key, L"\u00e9T\u00c9", 0, KEY_READ, &key));
  EXPECT_EQ(L"y", GetString(key, L"\u03b4\u0388\u039b\u03a4\u0391 \u0416"));
  EXPECT_EQ(L"z", GetString(key, L"STRA\u00dfE"));
  EXPECT_EQ(L"<missing>", GetString(key, L"STRASSE"));
  RegCloseKey(key);
  DWORD disposition = 0;
  // Creating the key under another case opens the one already there.
  RegCloseKey(Create(m_key, L"\u00c9T\u00c9", &disposition));
  EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);
}

TEST_F(RegistryTest, AKeyOpenedForReadingRefusesWrites) {
  RegCloseKey(Create(m_key, L"ReadOnly"));
  HKEY key = nullptr;
  // Writes through a KEY_READ handle are refused, for values and for new sub-keys alike.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(m_key, L"ReadOnly", 0, KEY_READ, &key));
  const DWORD value = 1;
  EXPECT_EQ(ERROR_ACCESS_DENIED,
            RegSetValueExW(key, L"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value));
  HKEY child = nullptr;
  EXPECT_EQ(ERROR_ACCESS_DENIED,
            RegCreateKeyExW(key, L"Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr));
  RegCloseKey(key);
}

TEST_F(RegistryTest, ValuesOutliveAReloadFromTheFile) {
  HKEY key = Create(m_key, L"Kept");
  SetString(key, L"Text", L"\u00e9t\u00e9 \u20ac");
  SetDword(key, L"Number", 42);
  const BYTE odd[] = {1, 2, 3};
  // REG_SZ data of an odd byte count, not whole WCHARs, must survive the reload byte for byte with
  // its type.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"Odd", 0, REG_SZ, odd, sizeof odd));
  RegCloseKey(key);

  standin::ReloadRegistry();

  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(m_key, L"Kept", 0, KEY_READ, &key));
  EXPECT_EQ(L"\u00e9t\u00e9 \u20ac", GetString(key, L"Text"));
  DWORD number = 0;
  DWORD size = sizeof number;
  ASSERT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(key, L"Number", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size));
  EXPECT_EQ(42u, number);
  BYTE read[3] = {};
  size = sizeof read;
  DWORD type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, L"Odd", nullptr, &type, read, &size));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(std::vector<BYTE>(odd, odd + 3), std::vector<BYTE>(read, read + size));
  RegCloseKey(key);
}

// Moves the registry file aside (writing one first if this process has not yet), so a test can
// put its own file in its place.
std::string SetRegistryFileAside(const std::filesystem::path& file) {
  // Writing a key makes sure the file exists before the rename; std::filesystem::rename throws if
  // it does not.
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\RegistryTest", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                  nullptr);
  RegCloseKey(key);
  // The test renames the .saved file back and reloads at its end.
  const auto saved = file.string() + ".saved";
  std::filesystem::rename(file, saved);
  return saved;
}

TEST(RegistryFileTest, AFileWrittenByHandLoads) {
  const auto file = standin::SimHomeFolder() / "registry.json";
  const auto saved = SetRegistryFileAside(file);
  {
    std::ofstream out(file);
    // Each root object has a name, a values array and a keys array. A value holds its numeric type
    // and one of text, dword or bytes.
    out << R"({"HKEY_CURRENT_USER": {"name": "HKEY_CURRENT_USER", "values": [], "keys": [
               {"name": "Software", "values": [], "keys": [
                 {"name": "Hand", "values": [{"name": "", "type": 1, "text": "d\u00e9faut"},
                                             {"name": "n", "type": 4, "dword": 7},
                                             {"name": "max", "type": 4, "dword": 4294967295},
                                             {"name": "b", "type": 3, "bytes": "AQID"}], "keys": []}]}]},
              "HKEY_LOCAL_MACHINE": {"name": "HKEY_LOCAL_MACHINE", "values": [], "keys": []}})";
  }
  standin::ReloadRegistry();
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Hand", 0, KEY_READ, &key));
  WCHAR text[16] = {};
  DWORD size = sizeof text;
  ASSERT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size));
  EXPECT_EQ(std::wstring(L"d\u00e9faut"), text);
  EXPECT_EQ(7 * sizeof(WCHAR), size);
  BYTE bytes[4] = {};
  size = sizeof bytes;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, L"b", nullptr, nullptr, bytes, &size));
  // The bytes field yields three bytes, the last being 3.
  EXPECT_EQ(3u, size);
  EXPECT_EQ(3, bytes[2]);
  // 4294967295 is the largest DWORD, and it must load unchanged.
  for (const auto& [name, expected] : {std::pair<const wchar_t*, DWORD>{L"n", 7}, {L"max", 0xFFFFFFFFu}}) {
    DWORD number = 0;
    size = sizeof number;
    ASSERT_EQ(ERROR_SUCCESS,
              RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size));
    EXPECT_EQ(expected, number);
  }
  RegCloseKey(key);

  // Restores the real file and reloads it for the tests that follow.
  std::filesystem::rename(saved, file);
  standin::ReloadRegistry();
}

// A registry that starts empty still has the Classes keys every machine has, and nothing else.
bool HoldsOnlyTheClassesKeys() {
  // For each root, exactly one sub-key, Software, and no values. Then Software\\Classes must be
  // empty.
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    DWORD subKeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyW(root, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
        subKeys != 1 || values != 0)
      return false;
    HKEY classes = nullptr;
    if (RegOpenKeyExW(root, L"Software\\Classes", 0, KEY_READ, &classes) != ERROR_SUCCESS) return false;
    const LONG status = RegQueryInfoKeyW(classes, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                         &values, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(classes);
    if (status != ERROR_SUCCESS || subKeys != 0 || values != 0) return false;
  }
  return true;
}

// A key nested `depth` keys deep below HKEY_CURRENT_USER.
std::string DeeplyNestedFile(int depth) {
  std::string keys;
  // Opens depth objects, each inside the previous one's keys array.
  for (int i = 0; i < depth; ++i) keys += R"({"name": "k", "values": [], "keys": [)";
  // Closes each keys array and its object, in the reverse order.
  for (int i = 0; i < depth; ++i) keys += "]}";
  return R"({"HKEY_CURRENT_USER": {"name": "", "values": [], "keys": [)" + keys +
         R"(]}, "HKEY_LOCAL_MACHINE": {"name": "", "values": [], "keys": []}})";
}

TEST(RegistryFileTest, AnUnreadableFileIsKeptAsideUntouchedAndTheRegistryStartsEmpty) {
  // Each content must be refused on load: nesting past 512 levels, broken JSON, missing roots, a
  // bytes text that does not decode, a type given as a string, DWORDs out of range or fractional,
  // and keys as an object.
  const std::string cases[] = {
      DeeplyNestedFile(20000),  // deeper than any Windows registry, once a stack overflow
      DeeplyNestedFile(513),
      "{ not json",
      "{}",
      R"({"HKEY_CURRENT_USER": {"name": "", "values": [{"name": "b", "type": 3, "bytes": "A*=="}], "keys": []},
          "HKEY_LOCAL_MACHINE": {"name": "", "values": [], "keys": []}})",
      R"({"HKEY_CURRENT_USER": {"name": "", "values": [{"name": "n", "type": "four", "dword": 1}], "keys": []},
          "HKEY_LOCAL_MACHINE": {"name": "", "values": [], "keys": []}})",
      // Numbers no DWORD has: far past 32 bits, negative, just past 32 bits, with a fraction.
      R"({"HKEY_CURRENT_USER": {"name": "", "values": [{"name": "n", "type": 4, "dword": 7e97}], "keys": []},
          "HKEY_LOCAL_MACHINE": {"name": "", "values": [], "keys": []}})",
      R"({"HKEY_CURRENT_USER": {"name": "", "values": [{"name": "n", "type": 4, "dword": -1}], "keys": []},
          "HKEY_LOCAL_MACHINE": {"name": "", "values": [], "keys": []}})",
      R"({"HKEY_CURRENT_USER": {"name": "", "values": [{"name": "n", "type": 4, "dword": 4294967296}], "keys": []},
          "HKEY_LOCAL_MACHINE": {"name": "", "values": [], "keys": []}})",
      R"({"HKEY_CURRENT_USER": {"name": "", "values": [{"name": "n", "type": 4, "dword": 1.5}], "keys": []},
          "HKEY_LOCAL_MACHINE": {"name": "", "values": [], "keys": []}})",
      R"({"HKEY_CURRENT_USER": {"name": "", "values": [], "keys": {"Software": 1}},
          "HKEY_LOCAL_MACHINE": {"name": "", "values": [], "keys": []}})",
  };
  const auto file = standin::SimHomeFolder() / "registry.json";
  auto kept = file;
  kept += ".unreadable";
  const auto saved = SetRegistryFileAside(file);
  for (const std::string& content : cases) {
    { std::ofstream(file) << content; }
    standin::TranscriptClear();
    standin::ReloadRegistry();

    // After each refusal the registry must start empty, the file must be moved to .unreadable
    // unchanged, and exactly one transcript line must say it cannot be read.
    EXPECT_TRUE(HoldsOnlyTheClassesKeys()) << content;
    std::ifstream in(kept);
    const std::string keptContent((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, keptContent);
    const auto lines = standin::TranscriptLines();
    ASSERT_EQ(1u, lines.size()) << content;
    EXPECT_NE(std::wstring::npos, lines[0].find(L"cannot be read")) << content;
    // Removes the kept file so the next case's file is not moved to .unreadable.1 instead, as the
    // next test shows happens.
    std::filesystem::remove(kept);
  }
  std::filesystem::rename(saved, file);
  standin::ReloadRegistry();
}

// An existing .unreadable file must stay as it is, and the new unreadable file goes to
// .unreadable.1.
TEST(RegistryFileTest, AnEarlierUnreadableFileIsNotOverwritten) {
  const auto file = standin::SimHomeFolder() / "registry.json";
  auto kept = file;
  kept += ".unreadable";
  auto second = file;
  second += ".unreadable.1";
  const auto saved = SetRegistryFileAside(file);
  { std::ofstream(kept) << "earlier"; }
  { std::ofstream(file) << "later"; }
  standin::ReloadRegistry();
  EXPECT_TRUE(HoldsOnlyTheClassesKeys());
  std::string earlier;
  std::string later;
  // operator>> reads one word, which is enough for these one-word contents.
  std::ifstream(kept) >> earlier;
  std::ifstream(second) >> later;
  EXPECT_EQ("earlier", earlier);
  EXPECT_EQ("later", later);
  std::filesystem::remove(kept);
  std::filesystem::remove(second);
  std::filesystem::rename(saved, file);
  standin::ReloadRegistry();
}

TEST(RegistryFileTest, AFileThatCannotBeWrittenIsReportedWithTheReason) {
  const auto file = standin::SimHomeFolder() / "registry.json";
  const auto saved = SetRegistryFileAside(file);
  // A directory at the file's path makes every save fail.
  std::filesystem::create_directory(file);
  standin::TranscriptClear();
  HKEY key = nullptr;
  // The registry call itself still succeeds; only the save fails, and it is reported once with the
  // path and the system's reason.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\RegistryTest\\Unsaved", 0, nullptr,
                                           0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegCloseKey(key);
  const auto lines = standin::TranscriptLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(L"Registry: the registry file " + file.wstring() + L" cannot be written: Is a directory",
            lines[0]);
  // The directory is empty, so remove deletes it before the real file is moved back.
  std::filesystem::remove(file);
  std::filesystem::rename(saved, file);
  standin::ReloadRegistry();
}

TEST(ClassesRootTest, MergesTheUsersAndTheMachinesClassesUsersFirst) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Merged\\MachineOnly", 0,
                                           nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Merged\\Both", 0, nullptr,
                                           0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  const wchar_t machine[] = L"machine";
  // sizeof the array includes the NUL, as REG_SZ data needs.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(machine), sizeof machine);
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\Merged\\Both", 0, nullptr,
                                           0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  const wchar_t user[] = L"user";
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(user), sizeof user);
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\Merged\\AUserOnly", 0,
                                           nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegCloseKey(key);

  // Where both users and machine have the key, the user's default value is the one seen.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Merged\\Both", 0, KEY_READ, &key));
  WCHAR text[16] = {};
  DWORD size = sizeof text;
  ASSERT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size));
  EXPECT_EQ(std::wstring(L"user"), text);
  RegCloseKey(key);

  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Merged", 0, KEY_READ, &key));
  std::vector<std::wstring> names;
  WCHAR name[64];
  DWORD length = 64;
  // length is reset after each step, and the loop stops at the first status other than success.
  for (DWORD i = 0; RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, length = 64)
    names.emplace_back(name, length);
  // Names from both sides merge, sorted ignoring case, with "Both" listed once.
  EXPECT_EQ((std::vector<std::wstring>{L"AUserOnly", L"Both", L"MachineOnly"}), names);
  RegCloseKey(key);
}

// A class created through HKEY_CLASSES_ROOT goes under the machine's Classes. If the user already
// has its top key, it goes under the user's Classes instead.
TEST(ClassesRootTest, NewClassesGoToTheMachineUnlessTheUserHasTheKey) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, L"NewClass\\CLSID", 0, nullptr, 0,
                                           KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegCloseKey(key);
  EXPECT_EQ(ERROR_SUCCESS,
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\NewClass\\CLSID", 0, KEY_READ, &key));
  RegCloseKey(key);

  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\UserClass", 0, nullptr, 0,
                                           KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, L"UserClass\\Shell", 0, nullptr, 0,
                                           KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegCloseKey(key);
  EXPECT_EQ(ERROR_SUCCESS,
            RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\UserClass\\Shell", 0, KEY_READ, &key));
  RegCloseKey(key);

  // Deleting through HKEY_CLASSES_ROOT removes the key from wherever it lives.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CLASSES_ROOT, L"UserClass\\Shell"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\UserClass\\Shell", 0, KEY_READ, &key));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CLASSES_ROOT, L"NewClass\\CLSID"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\NewClass\\CLSID", 0, KEY_READ, &key));
}

}  // namespace
