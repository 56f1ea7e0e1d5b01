/*
 * Tests the font map's free functions: style names from flags, adding and finding entries,
 * formatting and parsing display names, filling one map from another, and storing pairs under the
 * FontMap registry key as "font*style" = display name. The fixture sets the registry root and
 * writes to that key before each test, and the registry tests count loaded pairs, so they rely on
 * that write leaving no earlier pairs behind. Several lookups are checked on a map with a
 * duplicated pair, because they do not all choose the same entry.
 */
#include "FontMapEntry.h"
#include "SessionFixture.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/FontMapRegistry.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"

#include <Mstn/ActiveParams.h>

namespace {

using tessarine::test::Entry;
using tessarine::test::MstnSession;

class FontMap : public MstnSession {
 protected:
  void SetUp() override {
    MstnSession::SetUp();
    SetNorvoRegistryRoot();
    CRegistry::WriteString(L"TessarineMS\\FontMap", static_cast<LPCWSTR>(nullptr),
                           static_cast<LPCWSTR>(nullptr));
  }
  static void WriteRegistryPair(const wchar_t* name, const wchar_t* display) {
    CRegistry::WriteString(L"TessarineMS\\FontMap", std::wstring(name), std::wstring(display));
  }
};

TEST_F(FontMap, StyleNamesFromFlags) {
  EXPECT_EQ(FontStyleName(false, false), L"Regular");
  EXPECT_EQ(FontStyleName(true, false), L"Bold");
  EXPECT_EQ(FontStyleName(false, true), L"Italic");
  EXPECT_EQ(FontStyleName(true, true), L"Bold Italic");
}

TEST_F(FontMap, AddingAPairTwiceInAnotherCaseAddsOneEntry) {
  ExcelFontMapArray map;
  AddFontToMap(map, L"Arial", true, false);
  // Font names compare without regard to case, so "ARIAL" Bold counts as the pair already added,
  // while Bold Italic is a new style.
  AddFontToMap(map, L"ARIAL", true, false);
  AddFontToMap(map, L"Arial", true, true);
  ASSERT_EQ(map.m_entries.size(), 2u);
  EXPECT_EQ(map.m_entries[0].m_excelStyle, L"Bold");
  // A newly added entry has no number yet (-1) and is of the TrueType kind.
  EXPECT_EQ(map.m_entries[0].m_msFontNumber, -1);
  EXPECT_EQ(map.m_entries[0].m_fontKind, kFontKindTrueType);
  EXPECT_EQ(map.m_entries[1].m_excelStyle, L"Bold Italic");
}

TEST_F(FontMap, LookupsOfADuplicatedPairPickTheirOwnEntry) {
  ExcelFontMapArray map;
  // "Dup"/"Bold" at index 2 and "dup"/"BOLD" at index 5 match the same case-insensitive pair.
  map.m_entries = {Entry(L"A", L"Regular", L"a", 0, 2),     Entry(L"B", L"Regular", L"b", 1, 2),
                   Entry(L"Dup", L"Bold", L"first", 12, 2), Entry(L"C", L"Regular", L"c", 3, 2),
                   Entry(L"D", L"Regular", L"d", 4, 2),     Entry(L"dup", L"BOLD", L"last", 15, 3)};
  // FindFontMapEntry and FindFontMapping resolve to the later duplicate (index 5, number 15, kind
  // 3), while GetMappedFontNumber and LookupMsFont resolve to the earlier one (number 12).
  EXPECT_EQ(FindFontMapEntry(map, L"Dup", L"Bold"), 5);
  EXPECT_EQ(GetMappedFontNumber(map, L"Dup", L"Bold"), 12);
  EXPECT_EQ(LookupMsFont(map, L"DUP", true, false), 12);
  std::wstring name;
  std::int32_t number = 0;
  std::int32_t kind = 0;
  FindFontMapping(map, L"Dup", L"Bold", name, number, kind);
  EXPECT_EQ(name, L"last");
  EXPECT_EQ(number, 15);
  EXPECT_EQ(kind, 3);
}

TEST_F(FontMap, AlternatingScanFindsEveryIndexAndMissesCleanly) {
  // Both odd and even sizes are used, so every index is reached whatever order the scan takes.
  for (std::size_t size : {1u, 2u, 5u, 6u}) {
    ExcelFontMapArray map;
    for (std::size_t i = 0; i < size; ++i) {
      map.m_entries.push_back(Entry(std::to_wstring(i).c_str(), L"Regular", L"", -1, 2));
    }
    for (std::size_t i = 0; i < size; ++i) {
      // The style is passed in lowercase, so the match must ignore case in the style too.
      EXPECT_EQ(FindFontMapEntry(map, std::to_wstring(i), L"regular"), static_cast<int>(i)) << size;
    }
    EXPECT_EQ(FindFontMapEntry(map, L"x", L"Regular"), -1);
  }
  EXPECT_EQ(FindFontMapEntry(ExcelFontMapArray{}, L"x", L"Regular"), -1);
  std::wstring name = L"kept";
  std::int32_t number = 7;
  std::int32_t kind = 1;
  // On a miss FindFontMapping writes nothing, so its output arguments keep their values.
  FindFontMapping(ExcelFontMapArray{}, L"x", L"Regular", name, number, kind);
  EXPECT_EQ(name, L"kept");
  EXPECT_EQ(number, 7);
  EXPECT_EQ(GetMappedFontNumber(ExcelFontMapArray{}, L"x", L"Regular"), -1);
}

TEST_F(FontMap, DisplayNamesCarryTheKindPrefix) {
  // Kind 1 is shown as DGN and kind 3 as SHX, while kind 2 and the unknown kind 0 both get the
  // TrueType prefix.
  EXPECT_EQ(FontDisplayName(Entry(L"", L"", L"ENGINEERING", 1, 1)), L"(DGN) ENGINEERING");
  EXPECT_EQ(FontDisplayName(Entry(L"", L"", L"romans", 1, 3)), L"(SHX) romans");
  EXPECT_EQ(FontDisplayName(Entry(L"", L"", L"Arial", 1, 2)), L"(TrueType) Arial");
  EXPECT_EQ(FontDisplayName(Entry(L"", L"", L"Arial", 1, 0)), L"(TrueType) Arial");
}

TEST_F(FontMap, ParsingDisplayNames) {
  struct Case {
    const wchar_t* display;
    const wchar_t* name;
    std::int32_t kind;
    bool numbered;
  };
  // The prefix is read without regard to case; a recognized prefix sets the name and kind and
  // takes the number from NumberOf, or -1 when the font is not found; text with no prefix, or
  // empty text, leaves the name "before" and the kind 2.
  const Case cases[] = {
      {L"(DGN) ENGINEERING", L"ENGINEERING", 1, true},
      {L"(shx) romans", L"romans", 3, true},
      {L"(TrueType) Calibri", L"Calibri", 2, true},
      {L"(TrueType) Missing", L"Missing", 2, false},
      {L"Calibri", L"before", 2, false},
      {L"", L"before", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    ExcelFontMap entry = Entry(L"Arial", L"Regular", L"before", -1, 2);
    ParseFontDisplayName(entry, c.display);
    EXPECT_EQ(entry.m_msFontName, c.name);
    EXPECT_EQ(entry.m_fontKind, c.kind);
    if (c.numbered) {
      EXPECT_EQ(entry.m_msFontNumber, NumberOf(c.name, c.kind));
    } else {
      EXPECT_EQ(entry.m_msFontNumber, -1);
    }
  }
}

TEST_F(FontMap, ActiveFontDisplayNameSetsOnlyTheNumber) {
  const std::int32_t verdana = NumberOf(L"Verdana", kFontKindTrueType);
  Bentley::MstnPlatform::ActiveParams::SetValue(static_cast<Bentley::UInt32>(verdana),
                                                Bentley::MstnPlatform::ACTIVEPARAM_FONT);
  ExcelFontMap entry = Entry(L"Arial", L"Regular", L"romans", -1, 3);
  // The active-font marker takes the number from ACTIVEPARAM_FONT and leaves the name and kind as
  // they were.
  ParseFontDisplayName(entry, L"*active font*");
  EXPECT_EQ(entry.m_msFontNumber, verdana);
  EXPECT_EQ(entry.m_msFontName, L"romans");
  EXPECT_EQ(entry.m_fontKind, 3);
}

TEST_F(FontMap, FillTakesTheSourceMappingOrTheDefault) {
  const std::int32_t tahoma = NumberOf(L"Tahoma", kFontKindTrueType);
  ExcelFontMapArray source;
  source.m_entries = {Entry(L"Arial", L"Regular", L"Tahoma", tahoma, 2),
                      Entry(L"Gulim", L"Regular", L"", 5, 2), Entry(L"Batang", L"Regular", L"x", -1, 2)};
  ExcelFontMapArray table;
  table.m_entries = {Entry(L"arial", L"regular", L"", -1, 2), Entry(L"Gulim", L"Regular", L"", -1, 2),
                     Entry(L"Batang", L"Regular", L"Cambria", 9, 2), Entry(L"Other", L"Bold", L"", -1, 2)};
  // Arial matches without regard to case and takes the Tahoma mapping; Gulim's source entry has an
  // empty name, so it gets the default romans; Batang's source number is -1, so Cambria 9 stays;
  // Other has no source entry and gets the default's SHX kind.
  FillFontMap(table, source, L"(SHX) romans");
  const std::int32_t romans = NumberOf(L"romans", kFontKindShx);
  EXPECT_EQ(table.m_entries[0].m_msFontName, L"Tahoma");
  EXPECT_EQ(table.m_entries[0].m_msFontNumber, tahoma);
  EXPECT_EQ(table.m_entries[1].m_msFontName, L"romans");
  EXPECT_EQ(table.m_entries[1].m_msFontNumber, romans);
  EXPECT_EQ(table.m_entries[2].m_msFontName, L"Cambria");
  EXPECT_EQ(table.m_entries[2].m_msFontNumber, 9);
  EXPECT_EQ(table.m_entries[3].m_fontKind, kFontKindShx);
}

TEST_F(FontMap, RegistryMapLoadsOnlyUsablePairs) {
  // Only the first and last pairs are expected to load; pairs are rejected for no '*', an empty
  // font name, a font that is not installed, or the active-font marker.
  WriteRegistryPair(L"Arial*Bold", L"(TrueType) Arial");
  WriteRegistryPair(L"Arial*Regular", L"*Active Font*");
  WriteRegistryPair(L"Gulim*Regular", L"(TrueType) Not Installed");
  WriteRegistryPair(L"NoStar", L"(TrueType) Arial");
  WriteRegistryPair(L"*Bold", L"(TrueType) Arial");
  WriteRegistryPair(L"Cambria*Bold Italic", L"(DGN) WORKING");
  ExcelFontMapArray map;
  map.m_entries = {Entry(L"Old", L"Regular", L"Old", 1, 2)};
  LoadFontMapFromRegistry(map);
  // The earlier "Old" entry is gone, so the load replaces the map.
  ASSERT_EQ(map.m_entries.size(), 2u);
  const ExcelFontMap* arial = nullptr;
  const ExcelFontMap* cambria = nullptr;
  for (const auto& entry : map.m_entries) {
    if (entry.m_excelFont == L"Arial") arial = &entry;
    if (entry.m_excelFont == L"Cambria") cambria = &entry;
  }
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(arial->m_excelStyle, L"Bold");
  EXPECT_EQ(arial->m_msFontName, L"Arial");
  EXPECT_EQ(arial->m_fontKind, 2);
  EXPECT_EQ(arial->m_msFontNumber, NumberOf(L"Arial", 2));
  ASSERT_NE(cambria, nullptr);
  EXPECT_EQ(cambria->m_excelStyle, L"Bold Italic");
  EXPECT_EQ(cambria->m_fontKind, 1);
}

TEST_F(FontMap, SavedMapReadsBackFromTheRegistry) {
  ExcelFontMapArray map;
  map.m_entries = {Entry(L"Arial", L"Italic", L"romans", 3, 3), Entry(L"", L"Bold", L"Arial", 1, 2),
                   Entry(L"Calibri", L"Regular", L"Calibri", 4, 2)};
  SaveFontMapToRegistry(map);
  // A blank display name writes no value, as does an entry with an empty font name in the saved
  // map.
  WriteFontMapRegistryValue(L"Tahoma", L"Regular", L"");
  EXPECT_EQ(CRegistry::ReadString(L"TessarineMS\\FontMap", L"Arial*Italic", L""), L"(SHX) romans");
  EXPECT_EQ(CRegistry::ReadString(L"TessarineMS\\FontMap", L"Calibri*Regular", L""), L"(TrueType) Calibri");
  EXPECT_EQ(CRegistry::ReadString(L"TessarineMS\\FontMap", L"*Bold", L"missing"), L"missing");
  EXPECT_EQ(CRegistry::ReadString(L"TessarineMS\\FontMap", L"Tahoma*Regular", L"missing"), L"missing");
  ExcelFontMapArray read;
  LoadFontMapFromRegistry(read);
  // Only the Arial Italic and Calibri values remain to read back.
  EXPECT_EQ(read.m_entries.size(), 2u);
}

}  // namespace
