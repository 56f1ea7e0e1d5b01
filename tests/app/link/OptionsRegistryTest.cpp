/*
 * Tests how LoadOptions fills the current TessarineSetup from the registry and how
 * SaveCurrentOptions writes it back, both governed by the function state. Each test starts from a
 * reset session with all three option sections empty, the fixture's setup installed as current and
 * the state set to create. Tests then write registry values, choose a state, and check either the
 * setup's fields or the values left in a section. ValueNames reads a section directly through the
 * Win32 API under HKEY_CURRENT_USER\Software\Norvo, so what was written can be checked without
 * going through the code under test.
 */
#include "app/link/OptionsRegistry.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/Levels.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/table/XlsLinkInfo.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "common/CRegistry.h"

#include <DgnPlatform/DgnFile.h>
#include <Mstn/ActiveParams.h>
#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>
#include <winreg.h>

#include "support/TranscriptSearch.h"

#include <cmath>
#include <cwchar>
#include <set>

namespace {

using Bentley::MstnPlatform::ISessionMgr;

// These are sections under Software\Norvo: the base key and its CurrentOptions and AutoOptions
// subkeys. LoadOptions chooses one of them by state and settings.
constexpr wchar_t kBase[] = L"TessarineMS";
constexpr wchar_t kCurrent[] = L"TessarineMS\\CurrentOptions";
constexpr wchar_t kAuto[] = L"TessarineMS\\AutoOptions";

// Names of every value under a key below HKEY_CURRENT_USER\Software\Norvo.
std::set<std::wstring> ValueNames(const std::wstring& section) {
  std::set<std::wstring> names;
  HKEY key = nullptr;
  const std::wstring path = L"Software\\Norvo\\" + section;
  // A missing section gives an empty set rather than a failure, so a test can check that nothing
  // was written.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD i = 0;; ++i) {
    WCHAR name[260];
    // The length is reset before each call because RegEnumValueW replaces it with the length of
    // the name it returned.
    DWORD length = 260;
    // The loop ends at the first failing index, which is normally ERROR_NO_MORE_ITEMS once every
    // value has been listed.
    if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.insert(name);
  }
  RegCloseKey(key);
  return names;
}

void ClearSection(const std::wstring& section) {
  // All names are collected first and deleted afterwards, so deleting does not shift the indices
  // RegEnumValueW walks.
  for (const auto& name : ValueNames(section)) CRegistry::DeleteValue(section, name);
}

class OptionsRegistry : public testing::Test {
 protected:
  void SetUp() override {
    ISessionMgr::ResetSession();
    SetNorvoRegistryRoot();
    // Every test begins with no option values in any of the three sections, so nothing written by
    // an earlier test reaches LoadOptions.
    for (const wchar_t* section : {kCurrent, kAuto, kBase}) ClearSection(section);
    // This points LoadOptions and SaveCurrentOptions at the fixture's setup. Tests that set
    // nullptr instead check that both calls then do nothing.
    SetCurrentSetup(&m_setup);
    SetFunctionState(kFuncCreate);
  }
  void TearDown() override {
    // The pointer is cleared so that nothing is left pointing at m_setup once the fixture is
    // destroyed.
    SetCurrentSetup(nullptr);
    SetFunctionState(kFuncCreate);
  }
  static std::uint32_t ActiveLevel() { return GetActiveLevelId(); }

  TessarineSetup m_setup;
};

TEST_F(OptionsRegistry, KeyFollowsTheFunctionStateAndSettings) {
  struct Case {
    int state;
    int useGlobal;
    int autoTemplate;
    const wchar_t* optFile;
    int expectedImportObj;  // 1 base key, 2 CurrentOptions, 3 AutoOptions
  };
  // In create, AutoOptions is used only when UseGlobalOption is 0, AutoLoadOptTemplate is 1 and
  // TessarineOptFile is not empty; otherwise the base key is used. In edit, CurrentOptions is used
  // when UseGlobalOption is 0, else the base key. For example, {kFuncCreate, 0, 1, L"", 1} stays
  // on the base key because no template file is named.
  const Case cases[] = {
      {kFuncCreate, 0, 0, L"", 1},      {kFuncCreate, 0, 1, L"", 1},    {kFuncCreate, 0, 1, L"t.opt", 3},
      {kFuncCreate, 1, 0, L"t.opt", 1}, {kFuncEdit, 0, 0, L"", 2},      {kFuncEdit, 0, 1, L"t.opt", 2},
      {kFuncEdit, 1, 0, L"", 1},        {kFuncEdit, 1, 1, L"t.opt", 1},
  };
  // Each section holds a different ImportObj, so the value read back tells which section
  // LoadOptions used.
  CRegistry::WriteInt(kBase, L"ImportObj", 1);
  CRegistry::WriteInt(kCurrent, L"ImportObj", 2);
  CRegistry::WriteInt(kAuto, L"ImportObj", 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    SetFunctionState(c.state);
    CRegistry::WriteInt(kBase, L"UseGlobalOption", c.useGlobal);
    CRegistry::WriteInt(kBase, L"AutoLoadOptTemplate", c.autoTemplate);
    CRegistry::WriteString(kBase, L"TessarineOptFile", c.optFile);
    // ImportObj is zeroed so that a load which leaves it untouched cannot pass for a read from the
    // base key.
    m_setup.ImportObj = 0;
    LoadOptions();
    EXPECT_EQ(m_setup.ImportObj, c.expectedImportObj);
  }
}

TEST_F(OptionsRegistry, WidthFactorAndMarginsComeFromTheBaseKeyOnly) {
  // In edit with UseGlobalOption absent, options come from CurrentOptions. This test picks out the
  // fields that are read from the base key regardless.
  SetFunctionState(kFuncEdit);
  CRegistry::WriteString(kCurrent, L"TextWFactor", L"0.5");
  CRegistry::WriteString(kCurrent, L"LeftMargin", L"10");
  CRegistry::WriteString(kCurrent, L"RotationDegree", L"-30");
  CRegistry::WriteString(kBase, L"RotationDegree", L"60");
  CRegistry::WriteString(kBase, L"TextWFactor", L"0.75");
  CRegistry::WriteString(kBase, L"TopMargin", L"1.5");
  LoadOptions();
  EXPECT_EQ(m_setup.TextWFactor, 0.75);
  // LeftMargin exists only in CurrentOptions, so its default of 3 master units applies rather than
  // 10. TopMargin 1.5 is read from the base key.
  EXPECT_DOUBLE_EQ(m_setup.LeftMargin, MasterUnitsToUors(3));
  EXPECT_DOUBLE_EQ(m_setup.TopMargin, MasterUnitsToUors(1.5));
  // The angle of the X axis recovered from the matrix is -30, not 60, so RotationDegree, unlike
  // the margins, is taken from CurrentOptions.
  EXPECT_DOUBLE_EQ(
      RadToDeg(std::atan2(m_setup.RotationMatrix.form3d[1][0], m_setup.RotationMatrix.form3d[0][0])), -30.0);
}

TEST_F(OptionsRegistry, UpdateLeavesTheSetupAsItWas) {
  CRegistry::WriteInt(kBase, L"ImportObj", 1);
  CRegistry::WriteString(kBase, L"RotationDegree", L"45");
  CRegistry::WriteString(kBase, L"LeftMargin", L"7");
  m_setup.ImportObj = 9;
  m_setup.TextLevel = L"Kept";
  // StoreBlock1 and StoreBlock2 snapshot the setup's stored fields. Comparing them after the load
  // shows that the update state reads nothing, even though the base key holds ImportObj,
  // RotationDegree and LeftMargin.
  const auto block1 = m_setup.StoreBlock1();
  const auto block2 = m_setup.StoreBlock2();
  const double leftMargin = m_setup.LeftMargin;
  SetFunctionState(kFuncUpdate);
  LoadOptions();
  EXPECT_EQ(m_setup.StoreBlock1(), block1);
  EXPECT_EQ(m_setup.StoreBlock2(), block2);
  EXPECT_EQ(m_setup.LeftMargin, leftMargin);
  // The 45 degrees held in the base key is not applied either.
  EXPECT_TRUE(m_setup.RotationMatrix.IsIdentity());
}

TEST_F(OptionsRegistry, NoValuesGiveTheDefaultsAndKeepTheSetupsOwn) {
  m_setup.ThinColorIndex = 7;
  m_setup.BorderThickWeight = 9;
  m_setup.BorderOnOneLevel = 0;
  m_setup.LineClrOpt = 0;
  m_setup.CellExcelPoints = 5;
  m_setup.TextWFactor = 0.5;
  m_setup.FontSizes = L"old";
  m_setup.SplitRowsToColumns = 1;
  m_setup.RotationMatrix = Bentley::RotMatrix::FromAxisAndRotationAngle(2, 1.0);
  SetCurrentSetup(nullptr);
  LoadOptions();  // without a current setup nothing happens
  EXPECT_EQ(m_setup.LineClrOpt, 0);
  SetCurrentSetup(&m_setup);
  LoadOptions();
  // With no value in any section, each option takes its default: for example ImportObj 255,
  // TextWFactor 0.9 and margins of 3 master units. The rotation is reset to identity and FontSizes
  // is emptied.
  EXPECT_EQ(m_setup.LineClrOpt, 1);
  EXPECT_EQ(m_setup.TextClrOpt, 1);
  EXPECT_EQ(m_setup.UseFontOpt, 1);
  EXPECT_EQ(m_setup.ImportObj, 255);
  EXPECT_EQ(m_setup.CellScaleOpt, 1);
  EXPECT_EQ(m_setup.FontScaleOpt, 0);
  EXPECT_EQ(m_setup.CellExcelPoints, 1.0);
  EXPECT_EQ(m_setup.FontDrawingUnits, 1.0);
  EXPECT_EQ(m_setup.TextWFactor, 0.9);
  EXPECT_EQ(m_setup.SplitRowsToColumns, 0);
  EXPECT_TRUE(m_setup.RotationMatrix.IsIdentity());
  EXPECT_DOUBLE_EQ(m_setup.LeftMargin, MasterUnitsToUors(3));
  EXPECT_DOUBLE_EQ(m_setup.TopMargin, MasterUnitsToUors(3));
  EXPECT_TRUE(m_setup.FontSizes.empty());
  // ThinColorIndex, BorderThickWeight and BorderOnOneLevel get no default when absent, so the
  // values set above survive the load.
  EXPECT_EQ(m_setup.ThinColorIndex, 7);
  EXPECT_EQ(m_setup.BorderThickWeight, 9);
  EXPECT_EQ(m_setup.BorderOnOneLevel, 0);
}

TEST_F(OptionsRegistry, LevelNamesFollowTheLevelRule) {
  std::uint32_t active = 0;
  // A level named "Active Here" is created and made active, so the rule can be seen to pick it.
  GetOrCreateLevel(active, L"Active Here");
  Bentley::MstnPlatform::ActiveParams::SetValue(active, Bentley::MstnPlatform::ACTIVEPARAM_LEVEL);
  struct Case {
    const wchar_t* option;
    const wchar_t* name;
    bool active;
  };
  // A BorderLevel that is empty, only blanks, or contains "*" resolves to the active level's name
  // and id. Any other text is trimmed of spaces and tabs and names a level of its own, distinct
  // from the active one, as " Table Borders \t" shows.
  const Case cases[] = {
      {L"*", L"Active Here", true},
      {L"   ", L"Active Here", true},
      {L"Text*Level", L"Active Here", true},
      {L"", L"Active Here", true},
      {L"  Table Borders \t", L"Table Borders", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    CRegistry::WriteString(kBase, L"BorderLevel", c.option);
    LoadOptions();
    EXPECT_EQ(m_setup.BorderLevel, c.name);
    if (c.active) {
      EXPECT_EQ(m_setup.BorderLevelId, active);
    } else {
      EXPECT_NE(m_setup.BorderLevelId, active);
      EXPECT_EQ(GetLevelName(m_setup.BorderLevelId), c.name);
    }
  }
}

TEST_F(OptionsRegistry, LongTextsAreCutToTheirFields) {
  CRegistry::WriteString(kBase, L"TextLevel", std::wstring(600, L'L'));
  CRegistry::WriteString(kBase, L"FontSizes", std::wstring(5000, L'1'));
  CRegistry::WriteString(kBase, L"ColumnWidths", std::wstring(3000, L'2'));
  LoadOptions();
  // Each text is cut to its field's length: 512 characters for TextLevel, 4096 for FontSizes and
  // 2048 for ColumnWidths.
  EXPECT_EQ(m_setup.TextLevel, std::wstring(512, L'L'));
  EXPECT_EQ(m_setup.FontSizes.size(), 4096u);
  EXPECT_EQ(m_setup.ColumnWidths.size(), 2048u);
}

TEST_F(OptionsRegistry, ScaleValuesThatCannotScaleGiveTheirDefault) {
  // Zero, negative, non-numeric, empty and infinite texts give 1.0. Leading blanks are skipped and
  // trailing text ignored, so " 4 pt" gives 4, and "1e3" gives 1000.
  const std::pair<const wchar_t*, double> cases[] = {{L"0", 1.0},   {L"-2", 1.0},   {L"abc", 1.0},
                                                     {L"", 1.0},    {L"2.5", 2.5},  {L"1e3", 1000.0},
                                                     {L"inf", 1.0}, {L" 4 pt", 4.0}};
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&text - &cases[0].first));
    for (const wchar_t* name :
         {L"CellExcelPoints", L"CellDrawingUnits", L"FontExcelPoints", L"FontDrawingUnits"}) {
      CRegistry::WriteString(kBase, name, text);
    }
    LoadOptions();
    EXPECT_EQ(m_setup.CellExcelPoints, expected);
    EXPECT_EQ(m_setup.CellDrawingUnits, expected);
    EXPECT_EQ(m_setup.FontExcelPoints, expected);
    EXPECT_EQ(m_setup.FontDrawingUnits, expected);
  }
}

TEST_F(OptionsRegistry, ValuesNoTableCanBeDrawnWithAreRefusedWithAWordAndTheirDefaultApplies) {
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    bool (*holdsDefault)(const TessarineSetup&);
  };
  // Each text lies outside what a table can be drawn with: a huge entry inside a list, or a huge
  // or infinite scale, width factor, angle or margin. A list with one bad entry, such as "20;1e9",
  // is dropped whole.
  const Case cases[] = {
      {L"ColumnWidths", L"20;1e9", [](const TessarineSetup& s) { return s.ColumnWidths.empty(); }},
      {L"RowHeights", L"2e9", [](const TessarineSetup& s) { return s.RowHeights.empty(); }},
      {L"FontSizes", L"10:1e9*", [](const TessarineSetup& s) { return s.FontSizes.empty(); }},
      {L"CellDrawingUnits", L"1e300", [](const TessarineSetup& s) { return s.CellDrawingUnits == 1.0; }},
      {L"TextWFactor", L"1e300", [](const TessarineSetup& s) { return s.TextWFactor == 0.9; }},
      {L"RotationDegree", L"inf",
       [](const TessarineSetup& s) { return s.RotationMatrix.form3d[0][0] == 1.0; }},
      {L"LeftMargin", L"1e300", [](const TessarineSetup& s) { return s.LeftMargin == MasterUnitsToUors(3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the value under test is left in the base key, so exactly one refusal is expected.
    ClearSection(kBase);
    standin::TranscriptClear();
    CRegistry::WriteString(kBase, c.name, c.text);
    LoadOptions();
    EXPECT_TRUE(c.holdsDefault(m_setup));
    const std::wstring said =
        std::wstring(L"The option \"") + c.name + L"\" in the registry cannot be used; its default applies.";
    EXPECT_EQ(standin::TranscriptLines().size(), 1u);
    EXPECT_TRUE(tessarine::test::TranscriptMentions(said));
  }
}

// A rotation typed in the options sheet or kept in the registry turns the table by what it leaves
// of a whole turn, however large: no finite angle is refused.
TEST_F(OptionsRegistry, AnyFiniteRotationTurnsTheTableWithoutAWord) {
  // withinATurn is the expected turn in degrees after whole turns are removed. For example, 390
  // leaves 30 and -390 leaves -30, so the sign of the given angle is kept.
  const struct {
    const wchar_t* text;
    double withinATurn;
  } cases[] = {{L"390", 30},    {L"-390", -30},    {L"6e307", 272},
               {L"1e308", 296}, {L"-1e308", -296}, {L"1.7976931348623157e308", 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
    standin::TranscriptClear();
    CRegistry::WriteString(kBase, L"RotationDegree", c.text);
    LoadOptions();
    const auto& m = m_setup.RotationMatrix.form3d;
    // Only the cosine and sine in the first column are checked, which fixes the angle in the XY
    // plane to within 1e-12.
    const double radians = c.withinATurn * 3.1415926535897922 / 180.0;
    EXPECT_NEAR(m[0][0], std::cos(radians), 1e-12);
    EXPECT_NEAR(m[1][0], std::sin(radians), 1e-12);
    // Unlike refused values, a large finite rotation writes no transcript line.
    EXPECT_TRUE(standin::TranscriptLines().empty());
  }
}

TEST_F(OptionsRegistry, ValuesAtTheEndsOfTheirRangesAreTaken) {
  CRegistry::WriteString(kBase, L"ColumnWidths", L"20;1000000");
  CRegistry::WriteString(kBase, L"CellDrawingUnits", L"1e9");
  CRegistry::WriteInt(kBase, L"BorderThinWeight", 31);
  CRegistry::WriteInt(kBase, L"BoldLineWeight", -1);
  CRegistry::WriteInt(kBase, L"ThinColorIndex", 255);
  CRegistry::WriteInt(kBase, L"MediumColorIndex", -1);
  CRegistry::WriteInt(kBase, L"CellScaleOpt", 2);
  // The transcript is cleared just before loading, so any refusal of these boundary values would
  // show.
  standin::TranscriptClear();
  LoadOptions();
  EXPECT_EQ(m_setup.ColumnWidths, L"20;1000000");
  EXPECT_EQ(m_setup.CellDrawingUnits, 1e9);
  EXPECT_EQ(m_setup.BorderThinWeight, 31);
  EXPECT_EQ(m_setup.BoldLineWeight, -1);
  EXPECT_EQ(m_setup.ThinColorIndex, 255);
  EXPECT_EQ(m_setup.MediumColorIndex, -1);
  EXPECT_EQ(m_setup.CellScaleOpt, 2);
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

TEST_F(OptionsRegistry, CreateWritesNothing) {
  // The fixture leaves the state at create, and in that state the save writes no value to
  // CurrentOptions even though a setup is present.
  SaveCurrentOptions(nullptr);
  EXPECT_TRUE(ValueNames(kCurrent).empty());
}

TEST_F(OptionsRegistry, UpdateWritesOnlyTheImportMaskAndPrintArea) {
  SetFunctionState(kFuncUpdate);
  m_setup.ImportObj = 17;
  m_setup.OnlyPrintArea = 3;
  CXlsLinkInfo link;
  link.m_range = L"Named";
  SaveCurrentOptions(&link);
  // In update, only ImportObj and OnlyPrintArea are written; no other option and no UseRangeName.
  EXPECT_EQ(ValueNames(kCurrent), (std::set<std::wstring>{L"ImportObj", L"OnlyPrintArea"}));
  EXPECT_EQ(CRegistry::ReadInt(kCurrent, L"ImportObj", 0), 17);
  // The setup's 3 is read back as 1, not stored as given.
  EXPECT_EQ(CRegistry::ReadInt(kCurrent, L"OnlyPrintArea", 0), 1);
}

TEST_F(OptionsRegistry, EditMarksARangeNameOnly) {
  SetFunctionState(kFuncEdit);
  // A range name gives UseRangeName 1, while a cell address or an empty range gives 0.
  const std::pair<const wchar_t*, int> cases[] = {{L"Prices", 1}, {L"$A$1:$C$3", 0}, {L"", 0}};
  for (const auto& [range, useName] : cases) {
    CXlsLinkInfo link;
    link.m_range = range;
    SaveCurrentOptions(&link);
    EXPECT_EQ(CRegistry::ReadInt(kCurrent, L"UseRangeName", -1), useName);
  }
  // With no link, the value already there is left alone, so the 5 written directly survives the
  // save.
  CRegistry::WriteInt(kCurrent, L"UseRangeName", 5);
  SaveCurrentOptions(nullptr);
  EXPECT_EQ(CRegistry::ReadInt(kCurrent, L"UseRangeName", -1), 5);
}

TEST_F(OptionsRegistry, EditWritesDoublesThatReadBackExactly) {
  SetFunctionState(kFuncEdit);
  struct Case {
    double degrees;
    const wchar_t* rotationText;
  };
  // RotationDegree is written from the matrix as short text that reads back to the angle, so -30
  // degrees becomes "-30" rather than a long decimal.
  for (const Case c : {Case{-30, L"-30"}, Case{90, L"90"}, Case{0, L"0"}, Case{180, L"180"}}) {
    m_setup.RotationMatrix = Bentley::RotMatrix::FromAxisAndRotationAngle(2, DegToRad(c.degrees));
    SaveCurrentOptions(nullptr);
    EXPECT_EQ(CRegistry::ReadString(kCurrent, L"RotationDegree", L""), c.rotationText);
  }
  m_setup.CellDrawingUnits = 1234.5678;
  m_setup.CellExcelPoints = 1234567;
  m_setup.FontDrawingUnits = 0.1;
  m_setup.FontExcelPoints = 1.0 / 3.0;
  SaveCurrentOptions(nullptr);
  EXPECT_EQ(CRegistry::ReadString(kCurrent, L"CellDrawingUnits", L""), L"1234.5678");
  EXPECT_EQ(CRegistry::ReadString(kCurrent, L"CellExcelPoints", L""), L"1234567");
  EXPECT_EQ(CRegistry::ReadString(kCurrent, L"FontDrawingUnits", L""), L"0.1");
  // 1/3 has no short decimal form, so the stored text is parsed and compared with the double
  // instead.
  EXPECT_EQ(std::wcstod(CRegistry::ReadString(kCurrent, L"FontExcelPoints", L"").c_str(), nullptr),
            1.0 / 3.0);
}

TEST_F(OptionsRegistry, EditedOptionsReadBackIntoAnEqualSetup) {
  SetFunctionState(kFuncEdit);
  TessarineSetup& s = m_setup;
  s.BorderLevel = L"B1";
  s.MediumBorderLevel = L"B2";
  s.ThickBorderLevel = L"B3";
  s.TextLevel = L"T1";
  s.BoldTextLevel = L"T2";
  s.ItalicTextLevel = L"T3";
  s.AutoShapeLevel = L"Shapes";
  s.PatternLevel = L"Hatch";
  // Each level is created or found so that its id matches its name, as LoadOptions would resolve
  // it.
  for (auto [name, id] : {std::pair{&s.BorderLevel, &s.BorderLevelId},
                          {&s.MediumBorderLevel, &s.MediumBorderLevelId},
                          {&s.ThickBorderLevel, &s.ThickBorderLevelId},
                          {&s.TextLevel, &s.TextLevelId},
                          {&s.BoldTextLevel, &s.BoldTextLevelId},
                          {&s.ItalicTextLevel, &s.ItalicTextLevelId},
                          {&s.AutoShapeLevel, &s.AutoShapeLevelId},
                          {&s.PatternLevel, &s.PatternLevelId}}) {
    GetOrCreateLevel(*id, *name);
  }
  s.CellExcelPoints = 12.75;
  s.CellDrawingUnits = 1234567;
  s.CellScaleIndex = 4;
  s.CellScaleOpt = 0;
  s.FontExcelPoints = 3;
  s.FontDrawingUnits = 0.3;
  s.FontScaleIndex = 6;
  s.FontScaleOpt = 1;
  s.LineClrOpt = 2;
  s.TextClrOpt = 0;
  s.ThinColorIndex = 3;
  s.MediumColorIndex = 4;
  s.ThickColorIndex = 5;
  s.RegularColorIndex = 6;
  s.BoldColorIndex = 7;
  s.UseFontOpt = 0;
  s.BorderOnOneLevel = 0;
  s.TextOnOneLevel = 0;
  s.SplitRowsToColumns = 1;
  s.BorderThinWeight = 1;
  s.BorderMediumWeight = 5;
  s.BorderThickWeight = 8;
  s.DefaultTextWeight = 2;
  s.BoldLineWeight = 3;
  s.ImportObj = 0x5F;
  s.OnlyPrintArea = 1;
  s.FontSizes = L"10:2";
  s.RowHeights = L"1:5";
  s.ColumnWidths = L"2:7";
  s.RotationMatrix = Bentley::RotMatrix::FromAxisAndRotationAngle(2, DegToRad(-30));
  // Edit saves to CurrentOptions, which is also the section the load below reads in edit with
  // UseGlobalOption unset.
  SaveCurrentOptions(nullptr);

  TessarineSetup read;
  // A fresh setup is made current, so every compared field must come from the registry.
  SetCurrentSetup(&read);
  LoadOptions();
  EXPECT_EQ(read.StoreBlock1(), s.StoreBlock1());
  EXPECT_EQ(read.SplitRowsToColumns, 1);
  // The rotation goes through degrees as text and back, so it is compared within 1e-15 rather than
  // exactly.
  EXPECT_NEAR(read.RotationMatrix.form3d[1][0], s.RotationMatrix.form3d[1][0], 1e-15);
  EXPECT_NEAR(read.RotationMatrix.form3d[0][0], s.RotationMatrix.form3d[0][0], 1e-15);
}

TEST_F(OptionsRegistry, WithoutACurrentSetupNothingIsWritten) {
  SetFunctionState(kFuncEdit);
  SetCurrentSetup(nullptr);
  // With no current setup, even edit writes no value.
  SaveCurrentOptions(nullptr);
  EXPECT_TRUE(ValueNames(kCurrent).empty());
}

}  // namespace
