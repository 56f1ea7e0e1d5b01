/*
 * Checks what CTableOptions::SaveToRegistry writes below HKEY_CURRENT_USER\Software\Norvo. It
 * covers each value's name and type, the AutoOptions key used for the template form and the
 * packing of the import flags into one number. It also covers the text form of doubles and failure
 * when no company is set. ReadKey reads keys back with the raw registry API rather than through
 * CRegistry, so the stored types are visible. The fixture deletes every value in both keys first,
 * so each test starts from empty keys.
 */
#include "addin/options/CTableOptions.h"

#include "SampleOptions.h"
#include "common/CRegistry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <limits>
#include <map>
#include <string>
#include <variant>

namespace {

constexpr wchar_t kBase[] = L"TessarineMS";
constexpr wchar_t kAuto[] = L"TessarineMS\\AutoOptions";

using Value = std::variant<DWORD, std::wstring>;

// Every value of a key below HKEY_CURRENT_USER\Software\Norvo, read with its type; a REG_SZ must
// hold its terminating NUL.
std::map<std::wstring, Value> ReadKey(const std::wstring& section) {
  // A key that cannot be opened gives an empty map, which the tests read as nothing written.
  std::map<std::wstring, Value> values;
  HKEY key = nullptr;
  const std::wstring path = L"Software\\Norvo\\" + section;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  // Enumerates by index until RegEnumValueW returns anything but success, which ends the loop
  // after the last value.
  for (DWORD i = 0;; ++i) {
    WCHAR name[260];
    // Both sizes are reset on each pass because RegEnumValueW overwrites them with the lengths it
    // read.
    DWORD nameLength = 260;
    DWORD type = 0;
    BYTE data[4096];
    DWORD size = sizeof data;
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    if (type == REG_DWORD) {
      EXPECT_EQ(size, 4u) << name;
      // Assembled little-endian, so the bytes 0x2B, 0, 0, 0 give 43.
      values[name] = static_cast<DWORD>(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24);
    } else {
      EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
      const auto* text = reinterpret_cast<const WCHAR*>(data);
      // The size is in bytes: "72" with its NUL takes 6 bytes, which is 3 units, and the string
      // keeps the first 2.
      const size_t units = size / sizeof(WCHAR);
      EXPECT_TRUE(units > 0 && text[units - 1] == L'\0') << name;
      values[name] = std::wstring(text, units > 0 ? units - 1 : 0);
    }
  }
  RegCloseKey(key);
  return values;
}

class TableOptionsRegistry : public testing::Test {
 protected:
  void SetUp() override {
    CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
    for (const wchar_t* section : {kAuto, kBase}) {
      // ReadKey lists the values present, and deleting each one leaves both keys empty for the
      // test.
      for (const auto& [name, value] : ReadKey(section)) CRegistry::DeleteValue(section, name);
    }
  }
};

TEST_F(TableOptionsRegistry, WritesEveryOptionUnderItsNameAndType) {
  ASSERT_TRUE(SampleOptions().SaveToRegistry(FALSE));
  const std::map<std::wstring, Value> expected = {
      {L"BorderOnOneLevel", DWORD{0}},
      {L"TextOnOneLevel", DWORD{0}},
      {L"ImportObj", DWORD{0x2B}},
      {L"LineClrOpt", DWORD{2}},
      {L"TextClrOpt", DWORD{1}},
      {L"ThinColorIndex", DWORD{11}},
      {L"MediumColorIndex", DWORD{12}},
      {L"ThickColorIndex", DWORD{13}},
      {L"RegularColorIndex", DWORD{21}},
      {L"BoldColorIndex", DWORD{22}},
      {L"CellScaleOpt", DWORD{1}},
      {L"CellScaleIndex", DWORD{3}},
      {L"FontScaleOpt", DWORD{2}},
      {L"FontScaleIndex", DWORD{5}},
      {L"UseFontOpt", DWORD{1}},
      {L"LinkPathType", DWORD{2}},
      {L"BorderThinWeight", DWORD{0xFFFFFFFF}},
      {L"BorderMediumWeight", DWORD{3}},
      {L"BorderThickWeight", DWORD{6}},
      {L"DefaultTextWeight", DWORD{1}},
      {L"BoldLineWeight", DWORD{2}},
      {L"CellDrawingUnits", L"0.125"},
      {L"CellExcelPoints", L"72"},
      {L"FontDrawingUnits", L"1536"},
      {L"FontExcelPoints", L"10.5"},
      {L"RotationDegree", L"-30"},
      {L"BorderLevel", L"Borders"},
      {L"MediumBorderLevel", L"Medium"},
      {L"ThickBorderLevel", L"Thick"},
      {L"TextLevel", L"Texts"},
      {L"BoldTextLevel", L"Bold"},
      {L"ItalicTextLevel", L"Italic"},
      {L"AutoShapeLevel", L"Shapes"},
      {L"PatternLevel", L"Hatch"},
      {L"PicturesFolder", L"C:\\Pictures\\\x00E9t\x00E9"},
      {L"ColumnWidths", L"1,20|2,35.5|"},
      {L"RowHeights", L"1,15|"},
      {L"FontSizes", L"10,2.5|"},
  };
  // Pins the table at 38 entries, the same count the AutoOptions test expects.
  ASSERT_EQ(expected.size(), 38u);
  EXPECT_EQ(ReadKey(kBase), expected);
  EXPECT_TRUE(ReadKey(kAuto).empty());
}

TEST_F(TableOptionsRegistry, TheTemplateFormGoesUnderAutoOptions) {
  CTableOptions options = SampleOptions();
  options.BorderLevel = L"Template";
  ASSERT_TRUE(options.SaveToRegistry(TRUE));
  // The template form writes the same 38 values, but under AutoOptions and not under the base key.
  EXPECT_EQ(ReadKey(kAuto).size(), 38u);
  EXPECT_EQ(CRegistry::ReadString(kAuto, L"BorderLevel", L"-"), L"Template");
  EXPECT_FALSE(ReadKey(kBase).contains(L"BorderLevel"));
}

TEST_F(TableOptionsRegistry, AllOrNoImportFlagsAndNegativeWeightsReadBack) {
  CTableOptions options;
  for (auto flag : {&CTableOptions::ImportBorder, &CTableOptions::ImportText, &CTableOptions::ImportPattern,
                    &CTableOptions::ImportShading, &CTableOptions::ImportAutoShape,
                    &CTableOptions::ImportPicture, &CTableOptions::ImportChart})
    options.*flag = 1;
  options.SaveToRegistry(FALSE);
  // Seven flags each set to 1 pack into 127, one bit per flag; with none set the value is 0, which
  // the default of 255 in the read cannot mask.
  EXPECT_EQ(CRegistry::ReadInt(kBase, L"ImportObj", 0), 127);
  // A constructed object keeps DefaultTextWeight at -1, and it reads back negative.
  EXPECT_EQ(CRegistry::ReadInt(kBase, L"DefaultTextWeight", 0), -1);
  CTableOptions none;
  none.SaveToRegistry(FALSE);
  EXPECT_EQ(CRegistry::ReadInt(kBase, L"ImportObj", 255), 0);
}

// Doubles are written so that the reader's wcstod gives back the very same number.
TEST_F(TableOptionsRegistry, DoublesReadBackExactly) {
  struct Case {
    double value;
    const wchar_t* text;  // null where only the exact read-back is pinned
  };
  // Cases with short exact forms pin their text; 1/3, 1e-7 and 2.5e300 need only read back as the
  // same double.
  const Case cases[] = {{1536.0, L"1536"},    {0.125, L"0.125"},         {0.0, L"0"},     {-30.0, L"-30"},
                        {1.0 / 3.0, nullptr}, {1234.5678, L"1234.5678"}, {1e-7, nullptr}, {2.5e300, nullptr}};
  for (const auto& c : cases) {
    CTableOptions options;
    options.RotationDegree = c.value;
    options.SaveToRegistry(FALSE);
    const std::wstring text = CRegistry::ReadString(kBase, L"RotationDegree", L"");
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(std::wcstod(text.c_str(), nullptr), c.value) << text;
  }
}

TEST_F(TableOptionsRegistry, WithoutACompanyNothingIsWrittenAndFailureIsReported) {
  // An empty company name makes the save fail; the root is restored before checking that the base
  // key stayed empty.
  CRegistry::SetRoot(HKEY_CURRENT_USER, L"");
  EXPECT_FALSE(SampleOptions().SaveToRegistry(FALSE));
  CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
  EXPECT_TRUE(ReadKey(kBase).empty());
}

}  // namespace
