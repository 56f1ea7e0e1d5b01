/*
 * Tests the font manager, the font lists built from it, and a design file's number map. The tests
 * check which font kinds each filter accepts, and that lists are filtered and sorted by name
 * without case. They check that installed fonts last only until a session reset, and that a file
 * numbers a font on first use, keeps stored numbers and numbers new fonts after the highest. They
 * also check that runs and files refer to the manager's single font objects rather than copies,
 * that capability switches work, and that the active text style is handed out as a copy.
 */
#include <string>
#include <vector>

#include "MstnTestSession.h"

#include <standin/Fonts.h>

namespace {

// Collects each font's name in the list's order, so that whole lists can be compared.
std::vector<std::wstring> Names(DgnFontList const& list) {
  std::vector<std::wstring> names;
  for (DgnFontCP font : list) names.push_back(font->GetName());
  return names;
}

// Filter value 11, which the first test shows accepting Rsc, TrueType and Shx fonts but not None.
constexpr auto kDrawable = static_cast<DgnFontFilter>(11);

}  // namespace

using FontsTest = MstnTest;

TEST_F(FontsTest, FilterElevenTakesRscTrueTypeAndShx) {
  EXPECT_TRUE(FontFilterAccepts(kDrawable, DgnFontType::Rsc));
  EXPECT_TRUE(FontFilterAccepts(kDrawable, DgnFontType::TrueType));
  EXPECT_TRUE(FontFilterAccepts(kDrawable, DgnFontType::Shx));
  EXPECT_FALSE(FontFilterAccepts(DgnFontFilter::TrueType, DgnFontType::Shx));
  EXPECT_FALSE(FontFilterAccepts(kDrawable, DgnFontType::None));
}

TEST_F(FontsTest, KnownFontListIsFilteredAndSortsByNameWithoutCase) {
  // With no file given, the list comes from the installed fonts, and this filter admits TrueType
  // only.
  DgnFontListPtr trueType = DgnFontList::Create(nullptr, DgnFontFilter::TrueType);
  ASSERT_TRUE(trueType.IsValid());
  for (DgnFontCP font : *trueType) EXPECT_EQ(DgnFontType::TrueType, font->GetType());

  // Installs an SHX "arial" to sort against the TrueType "Arial", whose name is equal without
  // case.
  DgnFontManager::InstallFont(DgnFont(L"arial", DgnFontType::Shx));
  DgnFontListPtr all = DgnFontList::Create(nullptr, kDrawable);
  all->Sort(0);
  std::vector<std::wstring> names = Names(*all);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(L"Arial", names[0]);  // TrueType before SHX at equal names
  EXPECT_EQ(L"arial", names[1]);
  // Each neighbouring pair must be in order without case, and equal names are allowed.
  for (size_t i = 1; i < all->GetCount(); ++i)
    EXPECT_FALSE(wcscasecmp(all->GetFont(i - 1)->GetName(), all->GetFont(i)->GetName()) > 0) << i;
  // An index one past the end gives nullptr.
  EXPECT_EQ(nullptr, all->GetFont(all->GetCount()));
}

TEST_F(FontsTest, InstalledFontsCanBeInvalidAndResetGoesBackToTheStartSet) {
  // The false argument makes the installed font invalid. It can still be found by a name in
  // another case under the TrueType filter, but not under SHX.
  DgnFontManager::InstallFont(DgnFont(L"Broken Sans", DgnFontType::TrueType, false));
  DgnFontCP broken = DgnFontManager::FindSystemFont(L"broken sans", DgnFontFilter::TrueType);
  ASSERT_NE(nullptr, broken);
  EXPECT_FALSE(broken->IsValid());
  EXPECT_EQ(nullptr, DgnFontManager::FindSystemFont(L"Broken Sans", DgnFontFilter::Shx));
  // A reset removes the installed font, while Arial from the starting set remains.
  ISessionMgr::ResetSession();
  EXPECT_EQ(nullptr, DgnFontManager::FindSystemFont(L"Broken Sans", kDrawable));
  EXPECT_NE(nullptr, DgnFontManager::FindSystemFont(L"Arial", kDrawable));
}

TEST_F(FontsTest, DesignFileNumbersFontsOnFirstUse) {
  DgnFontNumMapP map = DgnFontManager::GetDgnFontMapP(ISessionMgr::GetActiveDgnModelRefP());
  ASSERT_NE(nullptr, map);
  // Number 0 is the Rsc font STANDARD.
  DgnFontCP standard = DgnFontManager::GetFontByNumber(0, nullptr);
  ASSERT_NE(nullptr, standard);
  EXPECT_EQ(std::wstring(L"STANDARD"), standard->GetName());
  EXPECT_EQ(DgnFontType::Rsc, standard->GetType());

  DgnFontCP arial = DgnFontManager::FindSystemFont(L"Arial", DgnFontFilter::TrueType);
  ASSERT_NE(nullptr, arial);
  // Arial is installed but not in the file's map. Asking with false fails, and asking with true
  // adds it and gives a nonzero number.
  EXPECT_EQ(nullptr, map->FindFont(L"Arial", kDrawable));
  UInt32 number = 0;
  EXPECT_NE(SUCCESS, map->GetFontNumber(number, *arial, false));
  ASSERT_EQ(SUCCESS, map->GetFontNumber(number, *arial, true));
  EXPECT_NE(0u, number);
  UInt32 again = 0;
  // The same name in another case and of the same kind gets the same number without adding
  // anything.
  ASSERT_EQ(SUCCESS, map->GetFontNumber(again, DgnFont(L"ARIAL", DgnFontType::TrueType), false));
  EXPECT_EQ(number, again);
  EXPECT_EQ(std::wstring(L"Arial"), map->FindFont(L"arial", kDrawable)->GetName());
  EXPECT_EQ(nullptr, map->FindFont(L"arial", DgnFontFilter::Shx));
  EXPECT_EQ(std::wstring(L"Arial"), DgnFontManager::GetFontByNumber(number, nullptr)->GetName());
  // The number after Arial's has not been given to any font.
  EXPECT_EQ(nullptr, DgnFontManager::GetFontByNumber(number + 1, nullptr));

  // A font of the same name but another kind is another font.
  UInt32 shx = 0;
  ASSERT_EQ(SUCCESS, map->GetFontNumber(shx, DgnFont(L"Arial", DgnFontType::Shx), true));
  EXPECT_NE(number, shx);
  // The file's list holds STANDARD, then both Arials in the order they were numbered.
  EXPECT_EQ((std::vector<std::wstring>{L"STANDARD", L"Arial", L"Arial"}),
            Names(*DgnFontList::Create(&File(), kDrawable)));
}

TEST_F(FontsTest, StoredNumbersAreKeptAndNewOnesFollowTheHighest) {
  DgnFontNumMap& map = File().GetDgnFontMapR();
  // A taken number is refused. A new font is given one past the highest stored number: 40 + 1 =
  // 41.
  EXPECT_TRUE(map.AddEntry(40, DgnFont(L"Calibri", DgnFontType::TrueType)));
  EXPECT_FALSE(map.AddEntry(40, DgnFont(L"Tahoma", DgnFontType::TrueType)));
  UInt32 number = 0;
  ASSERT_EQ(SUCCESS, map.GetFontNumber(number, DgnFont(L"Tahoma", DgnFontType::TrueType), true));
  EXPECT_EQ(41u, number);
}

// As in MicroStation, a run's font is the font manager's: run properties and design files keep
// no copies, and a font a design file brings outlives the file.
TEST_F(FontsTest, RunsAndDesignFilesReferToTheFontManagersFonts) {
  // The run's font, the font found by the run's number, and the clone's font are all the manager's
  // Arial object.
  RunPropertiesPtr run = RunProperties::Create(File().GetActiveTextStyle(), Model());
  run->SetFont(DgnFont(L"Arial", DgnFontType::TrueType));
  EXPECT_EQ(DgnFontManager::FindSystemFont(L"Arial", DgnFontFilter::TrueType), &run->GetFont());
  EXPECT_EQ(DgnFontManager::GetFontByNumber(run->GetFontNumber(), nullptr), &run->GetFont());
  EXPECT_EQ(&run->Clone()->GetFont(), &run->GetFont());

  DgnFont const gone(L"Gone Sans", DgnFontType::TrueType, false);
  DgnFontCP kept = nullptr;
  {
    DgnFile other(L"other.dgn");
    ASSERT_TRUE(other.GetDgnFontMapR().AddEntry(9, gone));
    ASSERT_TRUE(File().GetDgnFontMapR().AddEntry(9, gone));
    kept = other.GetDgnFontMap().FindFontByNumber(9);
    EXPECT_EQ(File().GetDgnFontMap().FindFontByNumber(9), kept);
    EXPECT_EQ(kept, DgnFontManager::GetFontByNumber(9, nullptr));
  }
  EXPECT_EQ(gone, *kept);
  EXPECT_EQ(nullptr, DgnFontManager::FindSystemFont(L"Gone Sans", kDrawable)) << "kept, not installed";
}

TEST_F(FontsTest, CapabilitiesAreEnabledUntilSwitchedOff) {
  EXPECT_EQ(134, CAPABILITY_SHX_FONTS);
  EXPECT_EQ(135, CAPABILITY_TRUETYPE_FONTS);
  // Switching one capability off leaves the other on, and a session reset switches a capability
  // back on.
  EXPECT_TRUE(mdlCapability_isEnabled(CAPABILITY_SHX_FONTS));
  mdlCapability_set(CAPABILITY_SHX_FONTS, false);
  EXPECT_FALSE(mdlCapability_isEnabled(CAPABILITY_SHX_FONTS));
  EXPECT_TRUE(mdlCapability_isEnabled(CAPABILITY_TRUETYPE_FONTS));
  mdlCapability_set(CAPABILITY_SHX_FONTS, true);
  EXPECT_TRUE(mdlCapability_isEnabled(CAPABILITY_SHX_FONTS));
  mdlCapability_set(CAPABILITY_TRUETYPE_FONTS, false);
  ISessionMgr::ResetSession();
  EXPECT_TRUE(mdlCapability_isEnabled(CAPABILITY_TRUETYPE_FONTS));
}

TEST_F(FontsTest, ActiveTextStyleIsACopyOfTheFilesActiveStyle) {
  DgnTextStyle style;
  style.name = L"Table";
  style.fontNumber = 3;
  style.height = 2500;
  File().SaveTextStyle(style);
  // An unknown style name fails, and names match without case, so "table" finds "Table".
  EXPECT_FALSE(File().SetActiveTextStyle(L"Missing"));
  ASSERT_TRUE(File().SetActiveTextStyle(L"table"));
  DgnTextStylePtr active = DgnTextStyle::GetActive();
  ASSERT_TRUE(active.IsValid());
  EXPECT_EQ(style, *active);
  // Changing the returned style leaves the file's active style at 2500, so GetActive returns a
  // copy.
  active->height = 1;
  EXPECT_EQ(2500, File().GetActiveTextStyle().height);
}

TEST_F(FontsTest, TrueTypeFontsAreTheFamiliesInstalledInWindows) {
  DgnFontListPtr trueType = DgnFontList::Create(nullptr, DgnFontFilter::TrueType);
  trueType->Sort(0);
  // The sorted TrueType list must equal the family names reported as installed.
  EXPECT_EQ(Names(*trueType), standin::InstalledFontFamilies());
}
