// The font map dialog shown before a new table is drawn, answered as the user answers it.

#include "FontMapDialogFixture.h"
#include "InstalledFontMapDialog.h"
#include "app/commands/CFontMapDlg.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/FontMapFile.h"
#include "app/model/fonts/PrepareFontMap.h"
#include "app/model/table/Tessarine.h"
#include "app/session/FunctionState.h"

#include <filesystem>

namespace {

using D = CFontMapDlg;
using tessarine::test::FontMapDialogTest;

// Each test starts with a table whose setup maps three fonts, is the current setup, and is drawn
// in the create state, so PrepareFontMap shows the dialog for it.
class FontMapDlgTest : public FontMapDialogTest {
 protected:
  void SetUp() override {
    FontMapDialogTest::SetUp();
    // The dialog is shown only for create, as UpdatesAndNoDialogSettingSkipTheDialog checks with
    // kFuncUpdate.
    SetFunctionState(kFuncCreate);
    m_table.m_setup.UseFontOpt = 0;
    SetCurrentSetup(&m_table.m_setup);
    // With bold and italic off, each font gets a "Regular" entry, so the map, the dialog's rows
    // and Mapped(0..2) share one order (Arial, Calibri, Times New Roman) and their registry names
    // end in "*Regular".
    for (const wchar_t* font : {L"Arial", L"Calibri", L"Times New Roman"})
      AddFontToMap(m_table.m_setup.FontMap, font, false, false);
  }
  // at() throws for an index past the map, so a test that expects more entries fails instead of
  // reading past the vector.
  const ExcelFontMap& Mapped(std::size_t i) const { return m_table.m_setup.FontMap.m_entries.at(i); }
  // Map files live under SimHome(), so a file saved or loaded by one test is in that test's fresh
  // home.
  static std::wstring AfmPath(const char* name) { return (tessarine::test::SimHome() / name).wstring(); }

  // PrepareFontMap writes the user's choices back into this table's setup FontMap, which Mapped
  // reads.
  CTessarine m_table;
  // What loading the application does.
  tessarine::test::InstalledFontMapDialog m_fontMapDialog;
};

TEST_F(FontMapDlgTest, FontPickedForSelectedRowsIsDrawnAndKeptInTheRegistryAtOnce) {
  // The registry maps only Calibri, so row 1 opens on Tahoma and rows 0 and 2 open on Verdana, the
  // active font set by the fixture.
  SetRegistryFont(L"Calibri*Regular", L"(TrueType) Tahoma");
  Script({[](const standin::Question& question) {
    EXPECT_EQ(question.caption, L"Font Map");
    ExpectApplicationIcons();
    EXPECT_EQ(Rows(D::IDC_FONT_LIST), 3);
    // Rows the registry does not map start on the active font.
    EXPECT_EQ(Cell(D::IDC_FONT_LIST, 0, 2), L"(TrueType) Verdana");
    EXPECT_EQ(Cell(D::IDC_FONT_LIST, 1, 2), L"(TrueType) Tahoma");
    // Update sets every selected row, so rows 0 and 2 both take romans while row 1 keeps Tahoma.
    SelectRows(D::IDC_FONT_LIST, {0, 2});
    ChooseInCombo(D::IDC_FONT_COMBO, L"(SHX) romans");
    Click(D::IDC_UPDATE);
    EXPECT_EQ(Cell(D::IDC_FONT_LIST, 0, 2), L"(SHX) romans");
    EXPECT_EQ(Cell(D::IDC_FONT_LIST, 1, 2), L"(TrueType) Tahoma");
    EXPECT_EQ(Cell(D::IDC_FONT_LIST, 2, 2), L"(SHX) romans");
    return Answer(IDOK);
  }});
  PrepareFontMap(m_table);

  EXPECT_EQ(Mapped(0).m_msFontName, L"romans");
  EXPECT_EQ(Mapped(0).m_fontKind, kFontKindShx);
  EXPECT_EQ(Mapped(0).m_msFontNumber, GetFontNumberByName(L"romans", kFontKindShx));
  EXPECT_EQ(Mapped(1).m_msFontName, L"Tahoma");
  EXPECT_EQ(Mapped(2).m_msFontName, L"romans");
  // Update wrote Arial and Times New Roman at once, and the Calibri value written before the
  // dialog stays, which makes three values.
  const auto stored = RegistryFontMap();
  EXPECT_EQ(stored.at(L"Arial*Regular"), L"(SHX) romans");
  EXPECT_EQ(stored.at(L"Times New Roman*Regular"), L"(SHX) romans");
  EXPECT_EQ(stored.size(), 3u);
  EXPECT_EQ(IntSetting(L"ShowFontMap"), 1);
  // No width factor was typed, so OK stores the default 0.9.
  EXPECT_EQ(Setting(L"TextWFactor"), L"0.9");
}

// Cancelling hands back the map as it stood when the dialog opened: Arial from the registry,
// Calibri still on the active Verdana, not the Cambria it was updated to.
TEST_F(FontMapDlgTest, EscapeHandsBackTheMapAsMappedAtOpeningWithoutTheRowChanges) {
  SetRegistryFont(L"Arial*Regular", L"(DGN) ENGINEERING");
  Script({[](const standin::Question&) {
    SelectRows(D::IDC_FONT_LIST, {1});
    ChooseInCombo(D::IDC_FONT_COMBO, L"(TrueType) Cambria");
    Click(D::IDC_UPDATE);
    // Escape closes the dialog as a cancel, so the step answers IDCANCEL.
    standin::PressKey(Control(D::IDC_FONT_LIST), VK_ESCAPE);
    return Answer(IDCANCEL);
  }});
  PrepareFontMap(m_table);
  EXPECT_EQ(Mapped(0).m_msFontName, L"ENGINEERING");
  EXPECT_EQ(Mapped(0).m_fontKind, kFontKindRsc);
  EXPECT_EQ(Mapped(1).m_msFontName, L"Verdana");
  EXPECT_EQ(Mapped(2).m_msFontNumber, GetFontNumberByName(L"Verdana", kFontKindTrueType));
  // What Update stored stays.
  EXPECT_EQ(RegistryFontMap().at(L"Calibri*Regular"), L"(TrueType) Cambria");
  // -1 is IntSetting's default, so cancel stored no ShowFontMap at all.
  EXPECT_EQ(IntSetting(L"ShowFontMap"), -1);
}

TEST_F(FontMapDlgTest, UpdatesAndNoDialogSettingSkipTheDialog) {
  CRegistry::WriteInt(kOptionsBaseKey, L"ShowFontMap", 0);
  // An empty script cancels any question and still records it in m_asked, so an empty m_asked
  // shows that neither call opened the dialog.
  Script({});
  PrepareFontMap(m_table);
  SetFunctionState(kFuncUpdate);
  CRegistry::WriteInt(kOptionsBaseKey, L"ShowFontMap", 1);
  // Update state skips the dialog even with ShowFontMap set to 1.
  PrepareFontMap(m_table);
  SetFunctionState(kFuncCreate);
  EXPECT_TRUE(m_asked.empty());
}

// AutoLoadFontMap at 1 starts the auto-load box enabled, so its disabling by Use Same Font can be
// seen.
TEST_F(FontMapDlgTest, SameFontForAllGivesEveryEntryThatFontAndStopsAutoLoading) {
  CRegistry::WriteInt(kOptionsBaseKey, L"AutoLoadFontMap", 1);
  Script({[](const standin::Question&) {
    EXPECT_TRUE(IsWindowEnabled(Control(D::IDC_AUTO_LOAD)));
    Click(D::IDC_USE_SAME_FONT);
    EXPECT_FALSE(IsWindowEnabled(Control(D::IDC_FONT_LIST)));
    EXPECT_FALSE(IsWindowEnabled(Control(D::IDC_SAVE_TO_FILE)));
    EXPECT_FALSE(IsWindowEnabled(Control(D::IDC_AUTO_LOAD)));
    ChooseInCombo(D::IDC_FONT_COMBO, L"(TrueType) Courier New");
    Click(D::IDC_UPDATE);
    return Answer(IDOK);
  }});
  PrepareFontMap(m_table);
  // With one font for all, the one chosen font reaches all three entries, not only selected rows.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Mapped(i).m_msFontName, L"Courier New");
  EXPECT_EQ(Setting(L"SameTextStyle"), L"(TrueType) Courier New");
  EXPECT_EQ(IntSetting(L"UseSameTextStyle"), 1);
  EXPECT_EQ(IntSetting(L"AutoLoadFontMap"), 0);
}

TEST_F(FontMapDlgTest, WidthFactorBelowTheSmallestIsStoredAsTheDefault) {
  // Zero, a negative, non-numeric text and a value too small for the dialog are all stored as 0.9;
  // 0.75 is kept as typed.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"0", L"0.9"}, {L"-1", L"0.9"}, {L"letters", L"0.9"}, {L"0.0000001", L"0.9"}, {L"0.75", L"0.75"}};
  for (const auto& [typed, stored] : cases) {
    // Script replaces the previous driver, so each case runs its own one-step script.
    Script({[typed](const standin::Question&) {
      Type(D::IDC_WIDTH_FACTOR, typed);
      return Answer(IDOK);
    }});
    CFontMapDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(Setting(L"TextWFactor"), stored) << typed;
  }
}

TEST_F(FontMapDlgTest, SavedFileCarriesTheWidthFactorOkWouldStore) {
  const std::wstring path = AfmPath("saved.afm");
  // Removing the file first makes LoadFontMapFile read only what this run saved.
  std::filesystem::remove(std::filesystem::path(path));
  Script({[](const standin::Question&) {
            Type(D::IDC_WIDTH_FACTOR, L"0");
            // Save asks for a path while the dialog is still open; the driver answers that file
            // dialog with the second step.
            Click(D::IDC_SAVE_TO_FILE);
            return Answer(IDCANCEL);
          },
          [&path](const standin::Question& question) {
            EXPECT_EQ(question.kind, standin::QuestionKind::kFileDialog);
            return Answer(IDOK, path);
          }});
  CFontMapDlg dialog;
  // Bold on gives the entry the style "Bold", which the saved file must carry.
  AddFontToMap(dialog.m_tableMap, L"Arial", true, false);
  dialog.DoModal();
  ExcelFontMapArray saved;
  ASSERT_EQ(LoadFontMapFile(saved, path, nullptr), 1);
  // The typed 0 is saved as 0.9, the value OK would store.
  EXPECT_EQ(saved.m_widthFactor, L"0.9");
  ASSERT_EQ(saved.m_entries.size(), 1u);
  EXPECT_EQ(saved.m_entries[0].m_excelStyle, L"Bold");
  EXPECT_EQ(saved.m_entries[0].m_msFontName, L"Verdana");
  // The folder of the saved file is remembered, with a trailing slash, for the next file dialog.
  EXPECT_EQ(Setting(L"FontMapDlgInitFolder"), tessarine::test::SimHome().wstring() + L"/");
}

TEST_F(FontMapDlgTest, SaveWithAnEmptyListAsksForNoFile) {
  Script({[](const standin::Question&) {
    Click(D::IDC_SAVE_TO_FILE);
    return Answer(IDCANCEL);
  }});
  CFontMapDlg dialog;
  dialog.DoModal();
  // The dialog itself is the only question, so Save on an empty list opened no file dialog.
  ASSERT_EQ(m_asked.size(), 1u);
}

TEST_F(FontMapDlgTest, LoadedFileMapsTheTableAndTheRegistryButNotTheWidthFactor) {
  ExcelFontMapArray file;
  file.m_widthFactor = L"0.5";
  file.m_entries.resize(1);
  file.m_entries[0].m_excelFont = L"Calibri";
  file.m_entries[0].m_excelStyle = L"Regular";
  ParseFontDisplayName(file.m_entries[0], L"(DGN) WORKING");
  const std::wstring path = AfmPath("load.afm");
  ASSERT_EQ(SaveFontMapFile(file, path), 1);
  Script({[](const standin::Question&) {
            Click(D::IDC_LOAD_FROM_FILE);
            // Loading fills row 1, Calibri Regular, from the file's one entry before OK.
            EXPECT_EQ(Cell(D::IDC_FONT_LIST, 1, 2), L"(DGN) WORKING");
            return Answer(IDOK);
          },
          [&path](const standin::Question&) { return Answer(IDOK, path); }});
  PrepareFontMap(m_table);
  EXPECT_EQ(Mapped(1).m_msFontName, L"WORKING");
  EXPECT_EQ(RegistryFontMap().at(L"Calibri*Regular"), L"(DGN) WORKING");
  // The file's 0.5 is not taken; OK stores the default 0.9.
  EXPECT_EQ(Setting(L"TextWFactor"), L"0.9");
}

// The fixture undefines NORVO_TS_AFM, so Auto Load has no file to read.
TEST_F(FontMapDlgTest, AutoLoadWithoutTheVariableSaysSoAndChangesNothing) {
  Script({[](const standin::Question&) {
            Click(D::IDC_AUTO_LOAD);
            // The title and the three rows are unchanged after the failed auto-load.
            EXPECT_EQ(Caption(), L"Font Map");
            EXPECT_EQ(Rows(D::IDC_FONT_LIST), 3);
            return Answer(IDCANCEL);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.kind, standin::QuestionKind::kMessageBox);
            EXPECT_EQ(question.caption, L"Norvo Tessarine");
            EXPECT_EQ(question.text, L"Cannot find .");
            return Answer(IDOK);
          }});
  PrepareFontMap(m_table);
  EXPECT_TRUE(AllStepsTaken());
}

TEST_F(FontMapDlgTest, AutoLoadedFileMapsTheTableAndNamesItInTheTitle) {
  ExcelFontMapArray file;
  file.m_widthFactor = L"0.7";
  file.m_entries.resize(1);
  file.m_entries[0].m_excelFont = L"Arial";
  file.m_entries[0].m_excelStyle = L"Regular";
  ParseFontDisplayName(file.m_entries[0], L"(SHX) simplex");
  const std::wstring path = AfmPath("office.afm");
  ASSERT_EQ(SaveFontMapFile(file, path), 1);
  // With the variable set, Auto Load reads this file without asking for a path.
  Bentley::DgnPlatform::ConfigurationManager::DefineVariable(L"NORVO_TS_AFM", path.c_str());
  Script({[](const standin::Question&) {
    Click(D::IDC_AUTO_LOAD);
    EXPECT_EQ(Caption(), L"Font Map - office.afm");
    // While a file is auto-loaded, loading another by hand is disabled.
    EXPECT_FALSE(IsWindowEnabled(Control(D::IDC_LOAD_FROM_FILE)));
    EXPECT_EQ(Cell(D::IDC_FONT_LIST, 0, 2), L"(SHX) simplex");
    return Answer(IDOK);
  }});
  PrepareFontMap(m_table);
  EXPECT_EQ(Mapped(0).m_msFontName, L"simplex");
  // Unlike a file loaded by hand, the auto-loaded file's width factor is stored.
  EXPECT_EQ(Setting(L"TextWFactor"), L"0.7");
  EXPECT_EQ(IntSetting(L"AutoLoadFontMap"), 1);
}

TEST_F(FontMapDlgTest, FontsThatAreNotInstalledAreMarkedAndUnmarkedAtOk) {
  // Wingdings and Garamond are expected to be absent from the fonts the dialog offers, which is
  // what marks them.
  CRegistry::WriteString(kOptionsBaseKey, L"SameTextStyle", L"(TrueType) Wingdings");
  SetRegistryFont(L"Arial*Regular", L"(TrueType) Garamond");
  Script({[](const standin::Question&) {
    wchar_t sameFont[128] = {};
    GetWindowTextW(Control(D::IDC_SAME_FONT), sameFont, 128);
    // A font that is not found is shown with the "*Not Found*" prefix before its display name.
    EXPECT_EQ(std::wstring(sameFont), L"*Not Found*(TrueType) Wingdings");
    return Answer(IDOK);
  }});
  CFontMapDlg dialog;
  dialog.m_tableMap = m_table.m_setup.FontMap;
  // A font from an older map that this workstation lacks keeps its name but has no number.
  dialog.m_tableMap.m_entries[0].m_msFontName = L"Garamond";
  // 7 stands for a number left over from the older map.
  dialog.m_tableMap.m_entries[0].m_msFontNumber = 7;
  dialog.DoModal();
  EXPECT_EQ(dialog.m_tableMap.m_entries[0].m_msFontName, L"Garamond");
  // After OK the entry keeps its name, without the marker, but its number becomes -1.
  EXPECT_EQ(dialog.m_tableMap.m_entries[0].m_msFontNumber, -1);
}

}  // namespace
