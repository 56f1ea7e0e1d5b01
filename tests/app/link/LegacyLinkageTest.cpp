/*
 * Tests for reading a table's link and settings from string linkages kept on an element.
 * ReadLegacyLinkData walks the linkages in the element's order: key 4 gives the workbook path, 5
 * the sheet, 2 the range and 3 the last save time. A later linkage of a key replaces an earlier
 * one. With its options argument at 1 it also applies option linkages to the current setup m_setup
 * and reads the older font map. ReadLinkFromStringLinkage rebuilds that map from a length linkage
 * and a Base64 data linkage. Bad options and font maps are reported through Shown and leave the
 * setup as it was.
 */
#include "../model/FontMapEntry.h"
#include "LinkStoreFixture.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/TableCellStore.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/Levels.h"
#include "app/model/table/XlsLinkInfo.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace tessarine::test {
namespace {

using Bentley::DgnPlatform::ElementHandle;

class LegacyLinkage : public LinkStoreTest {};

TEST_F(LegacyLinkage, LinkLinkagesGiveTheLinkInTheOrderTheElementHoldsThem) {
  // Key 50 is no link key and is skipped; the path is cut at its bar, and the second range linkage
  // replaces the first.
  const ElementHandle element = PlaceWithLinkages({{50, L"3"},
                                                   {4, L"C:\\Old\\Book.xlsx|extra"},
                                                   {5, L"Sheet2"},
                                                   {2, L"B2:C3"},
                                                   {3, L"3/4/2024 10:05:00 AM"},
                                                   {2, L"D4:E5"}});
  CXlsLinkInfo link;
  // An options argument of 0 reads only the link; a null link gives 0 even when link linkages are
  // present.
  ASSERT_EQ(ReadLegacyLinkData(element, &link, 0), 1);
  EXPECT_EQ(link.m_workbookPath, L"C:\\Old\\Book.xlsx");
  EXPECT_EQ(link.m_worksheet, L"Sheet2");
  EXPECT_EQ(link.m_range, L"D4:E5");
  EXPECT_EQ(link.m_lastSaveTime.GetStatus(), COleDateTime::valid);
  EXPECT_DOUBLE_EQ(link.m_lastSaveTime.m_dt, COleDateTime(2024, 3, 4, 10, 5, 0).m_dt);
  EXPECT_EQ(ReadLegacyLinkData(element, nullptr, 0), 0);
}

TEST_F(LegacyLinkage, OnlyLinkLinkagesCountAsOlderLinkData) {
  CXlsLinkInfo link;
  // No linkages, or only option linkages, give 0. A lone save-time linkage counts as link data
  // even when its text is no date, and the time is then null.
  EXPECT_EQ(ReadLegacyLinkData(PlaceWithLinkages({}), &link, 0), 0);
  EXPECT_EQ(ReadLegacyLinkData(PlaceWithLinkages({{50, L"3"}, {67, L"1"}}), &link, 0), 0);
  EXPECT_EQ(ReadLegacyLinkData(PlaceWithLinkages({{3, L"garbage"}}), &link, 0), 1);
  EXPECT_EQ(link.m_lastSaveTime.GetStatus(), COleDateTime::null);
}

TEST_F(LegacyLinkage, OptionLinkagesAreAppliedOnlyWhenOptionsAreAsked) {
  const ElementHandle element = PlaceWithLinkages({{4, L"C:\\Book.xlsx"}, {67, L"12"}});
  CXlsLinkInfo link;
  ReadLegacyLinkData(element, &link, 0);
  // With options off, ImportObj keeps its default 255; with options on, key 67 sets it to 12.
  EXPECT_EQ(m_setup.ImportObj, 255);
  ReadLegacyLinkData(element, &link, 1);
  EXPECT_EQ(m_setup.ImportObj, 12);
}

// Older option linkages that leave the setup with a value no table can have make the table's
// properties corrupt, whether the link is in linkages too or in the link record: reported, and the
// setup keeps what it held.
TEST_F(LegacyLinkage, OlderOptionsNoTableCanHaveAreReportedAndChangeNothing) {
  const struct {
    Bentley::UInt16 key;
    const wchar_t* text;
  } cases[] = {{55, L"nan"}, {54, L"1e300"}, {87, L"20;1e9"}, {51, L"0"}, {89, L"0;0;0;1e20"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The same bad option is read through the link record with ReadLinkData and through linkages
    // alone with ReadLegacyLinkData; both must return 0.
    for (bool withRecord : {false, true}) {
      standin::TranscriptClear();
      auto cell = NewCell();
      if (withRecord) {
        const CXlsLinkInfo stored = MakeLink(L"C:\\Book.xlsx");
        ASSERT_EQ(WriteLinkData(cell, &stored), 1);
        cell.ScheduleDeleteXAttribute(Bentley::DgnPlatform::XAttributeHandlerId(3900, 0), 1);
      }
      // The bad option linkage is appended last, after the path and a valid key 67.
      for (const auto& [key, text] : std::vector<std::pair<Bentley::UInt16, const wchar_t*>>{
               {4, L"C:\\Book.xlsx"}, {67, L"12"}, {c.key, c.text}})
        mdlLinkage_appendStringLinkage(cell, key, text);
      const ElementHandle element = Place(cell);
      // The whole setup is compared through its two stored blocks, so even the valid key 67 must
      // not have been applied.
      TessarineSetup before = m_setup;
      CXlsLinkInfo link;
      if (withRecord)
        EXPECT_EQ(ReadLinkData(element, &link, 1), 0);
      else
        EXPECT_EQ(ReadLegacyLinkData(element, &link, 1), 0);
      EXPECT_EQ(m_setup.StoreBlock1(), before.StoreBlock1());
      EXPECT_EQ(m_setup.StoreBlock2(), before.StoreBlock2());
      // The message must be shown exactly once for each read.
      EXPECT_EQ(Shown(L"The properties of the table corrupted. Element Id: " +
                      std::to_wstring(element.GetElementId()) + L"."),
                1);
    }
  }
}

// 5000 characters exceed each field's cap, so each long case checks the cut.
const std::wstring kLongList(5000, L'7');

// Every option key of the older linkages, 51 to 89: the value keys here, the level keys and the
// split settings in the tests below.
TEST_F(LegacyLinkage, EachOptionKeySetsItsSetupField) {
  // Flag keys turn nonzero text into 1, as 66 with 5 and 75 with 7 show. Key 90, past the range,
  // still returns 1 yet leaves StoreBlock1 at its default.
  const struct {
    int key;
    const wchar_t* text;
    std::function<bool(const TessarineSetup&)> check;
  } cases[] = {
      {51, L"0.75", [](const TessarineSetup& s) { return s.TextWFactor == 0.75; }},
      {52, L"2", [](const TessarineSetup& s) { return s.CellScaleOpt == 2; }},
      {53, L"3", [](const TessarineSetup& s) { return s.CellScaleIndex == 3; }},
      {54, L"1.25", [](const TessarineSetup& s) { return s.CellDrawingUnits == 1.25; }},
      {55, L"2.5", [](const TessarineSetup& s) { return s.CellExcelPoints == 2.5; }},
      {56, L"1", [](const TessarineSetup& s) { return s.FontScaleOpt == 1; }},
      {57, L"4", [](const TessarineSetup& s) { return s.FontScaleIndex == 4; }},
      {58, L"0.5", [](const TessarineSetup& s) { return s.FontDrawingUnits == 0.5; }},
      {59, L"12.5", [](const TessarineSetup& s) { return s.FontExcelPoints == 12.5; }},
      {60, L"2", [](const TessarineSetup& s) { return s.LineClrOpt == 2; }},
      {61, L"1", [](const TessarineSetup& s) { return s.TextClrOpt == 1; }},
      {62, L"11", [](const TessarineSetup& s) { return s.ThinColorIndex == 11; }},
      {63, L"4", [](const TessarineSetup& s) { return s.ThickColorIndex == 4; }},
      {64, L"6", [](const TessarineSetup& s) { return s.RegularColorIndex == 6; }},
      {65, L"7", [](const TessarineSetup& s) { return s.BoldColorIndex == 7; }},
      {66, L"0", [](const TessarineSetup& s) { return s.UseFontOpt == 0; }},
      {66, L"5", [](const TessarineSetup& s) { return s.UseFontOpt == 1; }},
      {67, L"12", [](const TessarineSetup& s) { return s.ImportObj == 12; }},
      {72, L"1", [](const TessarineSetup& s) { return s.BorderThinWeight == 1; }},
      {73, L"2", [](const TessarineSetup& s) { return s.BorderMediumWeight == 2; }},
      {74, L"5", [](const TessarineSetup& s) { return s.BorderThickWeight == 5; }},
      {75, L"7", [](const TessarineSetup& s) { return s.OnlyPrintArea == 1; }},
      {76, L"0", [](const TessarineSetup& s) { return s.BorderOnOneLevel == 0; }},
      {80, L"1", [](const TessarineSetup& s) { return s.TextOnOneLevel == 1; }},
      {83, L"-1", [](const TessarineSetup& s) { return s.DefaultTextWeight == -1; }},
      {84, L"3", [](const TessarineSetup& s) { return s.BoldLineWeight == 3; }},
      {85, L"9", [](const TessarineSetup& s) { return s.MediumColorIndex == 9; }},
      {86, L"8;10", [](const TessarineSetup& s) { return s.FontSizes == L"8;10"; }},
      {87, L"10;20", [](const TessarineSetup& s) { return s.ColumnWidths == L"10;20"; }},
      {88, L"5;6", [](const TessarineSetup& s) { return s.RowHeights == L"5;6"; }},
      // Texts are cut to the fields' sizes: 4096 characters of font sizes, 2048 of each size list.
      {86, kLongList.c_str(),
       [](const TessarineSetup& s) { return s.FontSizes == kLongList.substr(0, 4096); }},
      {87, kLongList.c_str(),
       [](const TessarineSetup& s) { return s.ColumnWidths == kLongList.substr(0, 2048); }},
      {88, kLongList.c_str(),
       [](const TessarineSetup& s) { return s.RowHeights == kLongList.substr(0, 2048); }},
      {90, L"1", [](const TessarineSetup& s) { return s.StoreBlock1() == TessarineSetup().StoreBlock1(); }},
  };
  // Keys tested by the level and split tests start in the set. The final loop fails for any key
  // from 51 to 89 with neither a case nor a seed, so a new key needs a case here.
  std::set<int> covered = {68, 69, 70, 71, 77, 78, 79, 81, 82, 89};  // levels and split settings
  for (const auto& c : cases) {
    // A fresh setup for each case means each check sees only its own key.
    m_setup = TessarineSetup();
    EXPECT_EQ(SetOptionFromLinkage(c.key, c.text), 1) << c.key;
    EXPECT_TRUE(c.check(m_setup)) << c.key;
    covered.insert(c.key);
  }
  for (int key = 51; key <= 89; ++key) EXPECT_EQ(covered.count(key), 1u) << "key " << key << " is not pinned";
}

TEST_F(LegacyLinkage, LevelKeysNameTheLevelAndCreateItWhenMissing) {
  const struct {
    int key;
    // Pointers to members let one loop check each key's name field and id field; 68 and 77 both
    // set the border level.
    std::wstring TessarineSetup::*name;
    std::uint32_t TessarineSetup::*id;
  } cases[] = {
      {68, &TessarineSetup::BorderLevel, &TessarineSetup::BorderLevelId},
      {77, &TessarineSetup::BorderLevel, &TessarineSetup::BorderLevelId},
      {69, &TessarineSetup::TextLevel, &TessarineSetup::TextLevelId},
      {70, &TessarineSetup::AutoShapeLevel, &TessarineSetup::AutoShapeLevelId},
      {71, &TessarineSetup::PatternLevel, &TessarineSetup::PatternLevelId},
      {78, &TessarineSetup::MediumBorderLevel, &TessarineSetup::MediumBorderLevelId},
      {79, &TessarineSetup::ThickBorderLevel, &TessarineSetup::ThickBorderLevelId},
      {81, &TessarineSetup::BoldTextLevel, &TessarineSetup::BoldTextLevelId},
      {82, &TessarineSetup::ItalicTextLevel, &TessarineSetup::ItalicTextLevelId},
  };
  for (const auto& c : cases) {
    const std::wstring name = L"Level " + std::to_wstring(c.key);
    ASSERT_EQ(SetOptionFromLinkage(c.key, name.c_str()), 1);
    EXPECT_EQ(m_setup.*c.name, name) << c.key;
    // Setting a name creates the level when it is missing, so the id now resolves to the same
    // name.
    EXPECT_EQ(GetLevelName(m_setup.*c.id), name) << c.key;
    // A sentinel id shows that an empty name clears the name yet leaves the id alone.
    m_setup.*c.id = 77777;
    SetOptionFromLinkage(c.key, L"");
    EXPECT_EQ(m_setup.*c.name, L"") << c.key;
    EXPECT_EQ(m_setup.*c.id, 77777u) << c.key;  // an empty name leaves the id
  }
}

TEST_F(LegacyLinkage, SplitSettingsGiveTheFlagAndBothCornersInMasterUnits) {
  // z is preset to show that the split setting touches only x and y.
  m_setup.FirstColumnCorner.z = 5;
  // The text is the flag, then the first corner's x and y, then the second corner's x and y, each
  // given in master units and stored converted.
  ASSERT_EQ(SetOptionFromLinkage(89, L"1;10;20;30;40"), 1);
  EXPECT_EQ(m_setup.SplitRowsToColumns, 1);
  EXPECT_DOUBLE_EQ(m_setup.FirstColumnCorner.x, MasterUnitsToUors(10));
  EXPECT_DOUBLE_EQ(m_setup.FirstColumnCorner.y, MasterUnitsToUors(20));
  EXPECT_DOUBLE_EQ(m_setup.SecondColumnCorner.x, MasterUnitsToUors(30));
  EXPECT_DOUBLE_EQ(m_setup.SecondColumnCorner.y, MasterUnitsToUors(40));
  EXPECT_EQ(m_setup.FirstColumnCorner.z, 5);
  // If the conversion were 1:1, the checks above could not tell converted values from raw ones.
  ASSERT_NE(MasterUnitsToUors(10), 10.0);

  // A shorter list sets only the fields it holds: the flag and first x change, and first y keeps
  // 20 converted.
  SetOptionFromLinkage(89, L"0;7");
  EXPECT_EQ(m_setup.SplitRowsToColumns, 0);
  EXPECT_DOUBLE_EQ(m_setup.FirstColumnCorner.x, MasterUnitsToUors(7));
  EXPECT_DOUBLE_EQ(m_setup.FirstColumnCorner.y, MasterUnitsToUors(20));
}

TEST_F(LegacyLinkage, WithoutATextOrASetupNothingIsApplied) {
  // A null text, or no current setup, applies nothing and returns 0.
  EXPECT_EQ(SetOptionFromLinkage(67, nullptr), 0);
  SetCurrentSetup(nullptr);
  EXPECT_EQ(SetOptionFromLinkage(67, L"1"), 0);
}

TEST_F(LegacyLinkage, TheOlderFontMapIsDecodedFromItsLengthAndBase64Linkages) {
  // Version 1, no entries: eight bytes, twelve Base64 characters with one pad.
  const ElementHandle element =
      PlaceWithLinkages({{4, L"C:\\Book.xlsx"}, {21, L"12"}, {20, L"AQAAAAAAAAA="}});
  std::vector<BYTE> bytes;
  // 21 is the length key and 20 the data key; the decoded bytes must match exactly.
  ASSERT_EQ(ReadLinkFromStringLinkage(element, bytes, 21, 20), 1);
  EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0, 0, 0, 0, 0, 0, 0}));

  // With SaveFontMapToCell on and UseFontOpt 0, reading options replaces the setup's font map with
  // the linkage's empty one.
  CRegistry::WriteInt(kOptionsBaseKey, L"SaveFontMapToCell", 1);
  m_setup.UseFontOpt = 0;
  m_setup.FontMap.m_entries = {Entry(L"Arial", L"Bold", L"Arial", 3, 2)};
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLegacyLinkData(element, &link, 1), 1);
  EXPECT_TRUE(m_setup.FontMap.m_entries.empty());
}

TEST_F(LegacyLinkage, AMissingOrBadOlderFontMapGivesNoBytes) {
  const struct {
    const char* what;
    std::vector<std::pair<int, std::wstring>> linkages;
  } cases[] = {
      {"no length", {{20, L"AQAAAAAAAAA="}}},
      {"zero length", {{21, L"0"}, {20, L"AQAAAAAAAAA="}}},
      {"no data", {{21, L"12"}}},
      {"data shorter than its length says", {{21, L"12"}, {20, L"AQAAAAA"}}},
  };
  for (const auto& c : cases) {
    // Starting with one byte shows that a failed read empties the vector.
    std::vector<BYTE> bytes{1};
    EXPECT_EQ(ReadLinkFromStringLinkage(PlaceWithLinkages(c.linkages), bytes, 21, 20), 0) << c.what;
    EXPECT_TRUE(bytes.empty()) << c.what;
  }
}

TEST_F(LegacyLinkage, TheOlderFontMapIsReadOnlyForATableThatMapsFonts) {
  const ElementHandle element = PlaceWithLinkages({{21, L"12"}, {20, L"AQAAAAAAAAA="}});
  m_setup.UseFontOpt = 1;
  m_setup.FontMap.m_entries = {Entry(L"Arial", L"Bold", L"Arial", 3, 2)};
  // With UseFontOpt 1 the older map is not read and the entry stays; without a current setup the
  // read also returns 0.
  EXPECT_EQ(ReadLegacyFontMap(element), 0);
  EXPECT_EQ(m_setup.FontMap.m_entries.size(), 1u);
  SetCurrentSetup(nullptr);
  EXPECT_EQ(ReadLegacyFontMap(element), 0);
}

}  // namespace
}  // namespace tessarine::test

namespace tessarine::test {
namespace {

// The length says 8 but the data holds less. The link read still succeeds, the existing entry
// stays, and the corruption is shown once with the element id.
TEST_F(LegacyLinkage, AnOlderFontMapThatEndsTooSoonIsReportedAndLeavesTheMap) {
  // Four bytes: the version word without the entry count.
  const ElementHandle element = PlaceWithLinkages({{4, L"C:\\Book.xlsx"}, {21, L"8"}, {20, L"AQAAAA=="}});
  CRegistry::WriteInt(kOptionsBaseKey, L"SaveFontMapToCell", 1);
  m_setup.UseFontOpt = 0;
  m_setup.FontMap.m_entries = {Entry(L"Arial", L"Bold", L"Arial", 3, 2)};
  CXlsLinkInfo link;
  EXPECT_EQ(ReadLegacyLinkData(element, &link, 1), 1);
  EXPECT_EQ(m_setup.FontMap.m_entries.size(), 1u);
  EXPECT_EQ(
      Shown(L"The font map in the table corrupted. Element Id: " + std::to_wstring(element.GetElementId())),
      1);
}

}  // namespace
}  // namespace tessarine::test
