/*
 * Checks, in a platform session, how distance texts are parsed into master units and how levels
 * are found or created by name. It also covers numbering fonts by name and back, assigning the
 * active font to a font map entry, and listing known fonts according to the enabled capabilities.
 */
#include "SessionFixture.h"
#include "app/model/drawing/Levels.h"
#include "app/model/options/DistanceText.h"

#include <DgnPlatform/DgnFile.h>
#include <Mstn/ActiveParams.h>
#include <Mstn/MdlApi/mssystem.fdf>

#include "common/NoCase.h"

namespace {

using namespace Bentley::DgnPlatform;
using Bentley::MstnPlatform::ISessionMgr;
using tessarine::test::MstnSession;

class UnitsAndLevels : public MstnSession {
 protected:
  // A model in feet with inches as sub units.
  static void UseFeetAndInches() {
    ModelInfo& info = ISessionMgr::GetActiveDgnModelP()->GetModelInfoR();
    info.SetMasterUnit(UnitDefinition::GetStandardUnit(StandardUnit::EnglishFeet));
    info.SetSubUnit(UnitDefinition::GetStandardUnit(StandardUnit::EnglishInches));
  }
  // The active file's level cache, used to count levels before and after a lookup.
  static FileLevelCache& Levels() { return ISessionMgr::GetActiveDgnFile()->GetLevelCacheR(); }
};

TEST_F(UnitsAndLevels, DistanceTextsInFeetAndInches) {
  UseFeetAndInches();
  struct Case {
    const wchar_t* text;
    double masterUnits;
  };
  // With feet and inches, "2:6" is 2 + 6/12 = 2.5, ":6" is 0.5, and "-1:6" is -1 + 0.5 = -0.5.
  // Blank, empty and unreadable texts give 0.
  const Case cases[] = {
      {L"2:6", 2.5}, {L"1' 6\"", 1.5}, {L"18\"", 1.5}, {L"3'", 3.0},  {L" 0.25 ", 0.25},
      {L"   ", 0.0}, {L"", 0.0},       {L":6", 0.5},   {L"abc", 0.0}, {L"-1:6", -0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_DOUBLE_EQ(ParseDistanceText(c.text), c.masterUnits);
  }
}

TEST_F(UnitsAndLevels, FeetAndInchesConvertToMetricMasterUnits) {
  // Without UseFeetAndInches the model keeps its default units, in which a foot comes to 0.3048
  // master units.
  EXPECT_DOUBLE_EQ(ParseDistanceText(L"1'"), 0.3048);
  EXPECT_DOUBLE_EQ(ParseDistanceText(L"1:500"), 1.5);
}

TEST_F(UnitsAndLevels, MissingLevelIsCreatedOnceThenFound) {
  const auto before = Levels().GetLevelCount();
  std::uint32_t first = 0;
  // GetOrCreateLevel returns 1 and creates exactly one level. The lookup that follows ignores case
  // and finds that level, which keeps the name it was created with.
  EXPECT_EQ(GetOrCreateLevel(first, L"Table Text"), 1);
  EXPECT_EQ(Levels().GetLevelCount(), before + 1);
  std::uint32_t second = 0;
  GetOrCreateLevel(second, L"TABLE TEXT");
  EXPECT_EQ(second, first);
  EXPECT_EQ(Levels().GetLevelCount(), before + 1);
  EXPECT_EQ(GetLevelName(first), L"Table Text");
}

TEST_F(UnitsAndLevels, LevelThatCannotBeCreatedFallsBackToTheActiveLevel) {
  std::uint32_t borders = 0;
  GetOrCreateLevel(borders, L"Borders");
  Bentley::MstnPlatform::ActiveParams::SetValue(borders, Bentley::MstnPlatform::ACTIVEPARAM_LEVEL);
  // With creation made to fail, the call still returns 1 but gives the active level's id.
  Levels().SetCreationFails(true);
  std::uint32_t id = 0;
  EXPECT_EQ(GetOrCreateLevel(id, L"Never"), 1);
  EXPECT_EQ(id, borders);
  EXPECT_EQ(GetActiveLevelId(), borders);
}

TEST_F(UnitsAndLevels, KnownFontGetsANumberOnFirstUse) {
  DgnFontNumMapP map = GetFontNumMap(ISessionMgr::GetActiveDgnModelRefP());
  ASSERT_NE(map, nullptr);
  // Tahoma has no number before its first use.
  EXPECT_EQ(map->FindFont(L"Tahoma", static_cast<DgnFontFilter>(11)), nullptr);
  // The lookup ignores case: "tahoma" finds the font named "Tahoma".
  const std::int32_t number = GetFontNumberByName(L"tahoma", kFontKindTrueType);
  ASSERT_GE(number, 0);
  DgnFontCP font = GetFontByNumber(static_cast<std::uint32_t>(number), ISessionMgr::GetActiveDgnModelRefP());
  ASSERT_NE(font, nullptr);
  EXPECT_STREQ(font->GetName(), L"Tahoma");
  EXPECT_EQ(GetFontNumberByName(L"Tahoma", kFontKindTrueType), number);
  // Every valid known font was numbered on the way.
  EXPECT_NE(map->FindFont(L"romans", static_cast<DgnFontFilter>(11)), nullptr);

  // Once numbered, a font is found by name whatever kind is asked for; an unknown name gives -1.
  EXPECT_EQ(GetFontNumberByName(L"Tahoma", kFontKindShx), number);  // a numbered font is found by name
  EXPECT_EQ(GetFontNumberByName(L"No Such Font", kFontKindTrueType), -1);

  std::wstring name;
  std::int32_t kind = 0;
  EXPECT_EQ(GetFontNameByNumber(static_cast<std::uint16_t>(number), name, kind), 1);
  EXPECT_EQ(name, L"Tahoma");
  EXPECT_EQ(kind, kFontKindTrueType);
  std::wstring none;
  // A number that no font holds gives 0.
  EXPECT_EQ(GetFontNameByNumber(9999, none, kind), 0);
}

TEST_F(UnitsAndLevels, ActiveFontIsAssignedWithItsName) {
  const std::int32_t romans = GetFontNumberByName(L"romans", kFontKindShx);
  Bentley::MstnPlatform::ActiveParams::SetValue(static_cast<Bentley::UInt32>(romans),
                                                Bentley::MstnPlatform::ACTIVEPARAM_FONT);
  ExcelFontMap entry;
  AssignActiveFont(entry);
  EXPECT_EQ(entry.m_msFontNumber, romans);
  EXPECT_EQ(entry.m_msFontName, L"romans");
  EXPECT_EQ(entry.m_fontKind, kFontKindShx);
}

TEST_F(UnitsAndLevels, KnownFontsAreSortedAndFollowTheCapabilities) {
  struct Case {
    bool trueType, shx;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << c.trueType << c.shx);
    mdlCapability_set(135, c.trueType);
    mdlCapability_set(134, c.shx);
    ExcelFontMapArray fonts;
    GetKnownFonts(fonts);
    int kinds[4] = {};
    for (std::size_t i = 0; i < fonts.m_entries.size(); ++i) {
      const auto& entry = fonts.m_entries[i];
      // The low two bits of the kind index the counts.
      ++kinds[entry.m_fontKind & 3];
      EXPECT_EQ(entry.m_msFontNumber, -1);
      EXPECT_TRUE(entry.m_excelFont.empty() && entry.m_excelStyle.empty());
      if (i > 0) {
        // Names must be in ascending order, ignoring case.
        EXPECT_LE(CompareNoCase(fonts.m_entries[i - 1].m_msFontName, entry.m_msFontName), 0);
      }
    }
    // kFontKindRsc entries are listed in every case, while the other two kinds appear only when
    // their capability is on. Every entry has no number and no mapping yet.
    EXPECT_GT(kinds[kFontKindRsc], 0);
    EXPECT_EQ(kinds[kFontKindTrueType] > 0, c.trueType);
    EXPECT_EQ(kinds[kFontKindShx] > 0, c.shx);
  }
}

}  // namespace
