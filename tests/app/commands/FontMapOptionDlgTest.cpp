// The editor of the registry's font map, run by the Font Map command.

#include "FontMapDialogFixture.h"
#include "app/commands/CFontMapOptionDlg.h"
#include "app/commands/CommandHandlers.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/FontMapFile.h"

#include <standin/Fonts.h>

#include <filesystem>

namespace {

using D = CFontMapOptionDlg;
using tessarine::test::FontMapDialogTest;

// These tests open the editor through the Font Map command and read back the registry and the
// options it writes.
class FontMapOptionDlgTest : public FontMapDialogTest {
 protected:
  // The combo box of the dialog now in the foreground.
  static CComboBox& Combo(int id) { return *static_cast<CComboBox*>(CWnd::FromHandle(Control(id))); }
  // ChooseInCombo asserts that the font and style are offered; the MicroStation font is typed, so
  // any text, even an empty one, can be tried.
  static void AddRow(const wchar_t* excelFont, const wchar_t* style, const wchar_t* msFont) {
    ChooseInCombo(D::IDC_EXCEL_FONT, excelFont);
    ChooseInCombo(D::IDC_FONT_STYLE, style);
    Type(D::IDC_MS_FONT, msFont);
    Click(D::IDC_ADD);
  }
};

TEST_F(FontMapOptionDlgTest, OffersEachInstalledFamilyOnceAndTheFourStylesInOrder) {
  Script({[](const standin::Question& question) {
    EXPECT_EQ(question.caption, L"Font Map");
    ExpectApplicationIcons();
    CComboBox& fonts = Combo(D::IDC_EXCEL_FONT);
    // One entry per installed family means the family list holds no duplicates.
    EXPECT_EQ(fonts.GetCount(), static_cast<int>(standin::InstalledFontFamilies().size()));
    std::wstring text;
    fonts.GetLBText(fonts.GetCurSel(), text);
    EXPECT_EQ(text, L"Arial");
    CComboBox& styles = Combo(D::IDC_FONT_STYLE);
    // Index 1 is Italic, the second of the four styles.
    EXPECT_EQ(styles.GetCount(), 4);
    styles.GetLBText(1, text);
    EXPECT_EQ(text, L"Italic");
    wchar_t msFont[64] = {};
    GetWindowTextW(Control(D::IDC_MS_FONT), msFont, 64);
    // The MicroStation font field opens on the active font, Verdana, set by the fixture.
    EXPECT_EQ(std::wstring(msFont), L"(TrueType) Verdana");
    // The same-font combo stays disabled until Use Same Font is checked.
    EXPECT_FALSE(IsWindowEnabled(Control(D::IDC_SAME_FONT)));
    return Answer(IDCANCEL);
  }});
  Tessarine_Font_Map(L"");
  EXPECT_TRUE(AllStepsTaken());
}

TEST_F(FontMapOptionDlgTest, AddingAPairTwiceAsksToReplaceIt) {
  Script({[](const standin::Question&) {
            AddRow(L"Arial", L"Bold", L"(SHX) romans");
            // A pair already in the list raises the replace question, answered by the second step;
            // No leaves the row as it was.
            AddRow(L"Arial", L"Bold", L"(DGN) WORKING");  // answered No
            EXPECT_EQ(Cell(D::IDC_FONT_LIST, 0, 2), L"(SHX) romans");
            AddRow(L"Arial", L"Bold", L"(DGN) WORKING");  // answered Yes
            // Yes replaces the row in place, so the list still has one row.
            EXPECT_EQ(Rows(D::IDC_FONT_LIST), 1);
            EXPECT_EQ(Cell(D::IDC_FONT_LIST, 0, 2), L"(DGN) WORKING");
            return Answer(IDCANCEL);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text,
                      L"The font map already contains a same font. Would you like to replace it?");
            return Answer(IDNO);
          },
          [](const standin::Question&) { return Answer(IDYES); }});
  Tessarine_Font_Map(L"");
  EXPECT_TRUE(AllStepsTaken());
  // Kept at once, though the editor was cancelled.
  EXPECT_EQ(RegistryFontMap(), (std::map<std::wstring, std::wstring>{{L"Arial*Bold", L"(DGN) WORKING"}}));
}

TEST_F(FontMapOptionDlgTest, RefusesAnEmptyMicroStationFont) {
  Script({[](const standin::Question&) {
            Type(D::IDC_MS_FONT, L"");
            Click(D::IDC_ADD);
            // The empty font is refused with a message and no row is added.
            EXPECT_EQ(Rows(D::IDC_FONT_LIST), 0);
            return Answer(IDCANCEL);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text, L"Invalid text style.");
            EXPECT_EQ(question.caption, L"Norvo Tessarine");
            return Answer(IDOK);
          }});
  Tessarine_Font_Map(L"");
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_TRUE(RegistryFontMap().empty());
}

// Three pairs in the registry fill the list with three rows.
TEST_F(FontMapOptionDlgTest, RemoveDeletesExactlyThatRowsRegistryValue) {
  SetRegistryFont(L"Arial*Bold", L"(TrueType) Tahoma");
  SetRegistryFont(L"Arial*Regular", L"(TrueType) Cambria");
  SetRegistryFont(L"Calibri*Bold", L"(SHX) txt");
  Script({[](const standin::Question&) {
            EXPECT_EQ(Rows(D::IDC_FONT_LIST), 3);
            int row = 0;
            while (row < 3 && Cell(D::IDC_FONT_LIST, row, 1) != L"Regular") ++row;
            SelectRows(D::IDC_FONT_LIST, {row});
            Click(D::IDC_REMOVE);
            EXPECT_EQ(Rows(D::IDC_FONT_LIST), 2);
            return Answer(IDCANCEL);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.text, L"Are you sure you want to remove this font?");
            // Yes to the confirmation removes both the row and its registry value, leaving the
            // other two.
            return Answer(IDYES);
          }});
  Tessarine_Font_Map(L"");
  const auto stored = RegistryFontMap();
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored.count(L"Arial*Regular"), 0u);
  EXPECT_EQ(stored.at(L"Calibri*Bold"), L"(SHX) txt");
}

// No ProjectWise folder is registered here, so Load goes straight to the file dialog.
TEST_F(FontMapOptionDlgTest, LoadsFromTheFileDialogWithoutProjectWiseAndSavesTheList) {
  ExcelFontMapArray file;
  file.m_widthFactor = L"0.5";
  file.m_entries.resize(1);
  file.m_entries[0].m_excelFont = L"Tahoma";
  file.m_entries[0].m_excelStyle = L"Italic";
  ParseFontDisplayName(file.m_entries[0], L"(SHX) simplex");
  const std::wstring loadPath = (tessarine::test::SimHome() / "editor-load.afm").wstring();
  const std::wstring savePath = (tessarine::test::SimHome() / "editor-save.afm").wstring();
  ASSERT_EQ(SaveFontMapFile(file, loadPath), 1);
  Script({[](const standin::Question&) {
            Click(D::IDC_LOAD_FROM_FILE);
            EXPECT_EQ(Cell(D::IDC_FONT_LIST, 0, 0), L"Tahoma");
            // The typed 0 reaches neither the saved file nor the options; both get 0.9.
            Type(D::IDC_WIDTH_FACTOR, L"0");
            Click(D::IDC_SAVE_TO_FILE);
            return Answer(IDOK);
          },
          [&loadPath](const standin::Question& question) {
            EXPECT_EQ(question.kind, standin::QuestionKind::kFileDialog);
            return Answer(IDOK, loadPath);
          },
          [&savePath](const standin::Question& question) {
            // The save dialog is the third question, after the file dialog that Load opened.
            EXPECT_EQ(question.caption, L"Save As");
            return Answer(IDOK, savePath);
          }});
  Tessarine_Font_Map(L"");
  EXPECT_TRUE(AllStepsTaken());
  // Loading writes the file's entry to the registry, though it is not in the list's starting set.
  EXPECT_EQ(RegistryFontMap().at(L"Tahoma*Italic"), L"(SHX) simplex");
  ExcelFontMapArray saved;
  ASSERT_EQ(LoadFontMapFile(saved, savePath, nullptr), 1);
  EXPECT_EQ(saved.m_widthFactor, L"0.9");
  ASSERT_EQ(saved.m_entries.size(), 1u);
  EXPECT_EQ(saved.m_entries[0].m_msFontName, L"simplex");
  EXPECT_EQ(Setting(L"TextWFactor"), L"0.9");
}

TEST_F(FontMapOptionDlgTest, OkWithOneFontForAllStoresItAndStopsAutoLoading) {
  CRegistry::WriteInt(kOptionsBaseKey, L"AutoLoadFontMap", 1);
  CRegistry::WriteInt(kOptionsBaseKey, L"ShowFontMap", 1);
  Script({[](const standin::Question&) {
    Click(D::IDC_USE_SAME_FONT);
    // Use Same Font enables the same-font combo and disables adding rows.
    EXPECT_TRUE(IsWindowEnabled(Control(D::IDC_SAME_FONT)));
    EXPECT_FALSE(IsWindowEnabled(Control(D::IDC_ADD)));
    ChooseInCombo(D::IDC_SAME_FONT, L"(TrueType) Segoe UI");
    // Clicking the show-font-map box unchecks it, since ShowFontMap was 1, so OK stores 0.
    Click(D::IDC_SHOW_FONT_MAP);
    return Answer(IDOK);
  }});
  Tessarine_Font_Map(L"");
  EXPECT_EQ(Setting(L"SameTextStyle"), L"(TrueType) Segoe UI");
  EXPECT_EQ(IntSetting(L"UseSameTextStyle"), 1);
  // Using one font for all turns auto-loading off.
  EXPECT_EQ(IntSetting(L"AutoLoadFontMap"), 0);
  EXPECT_EQ(IntSetting(L"ShowFontMap"), 0);
  EXPECT_EQ(Setting(L"TextWFactor"), L"0.9");
}

// The report comes as the first question, ahead of the editor itself, which the second step
// cancels.
TEST_F(FontMapOptionDlgTest, SameFontThatIsNotOfferedIsReported) {
  CRegistry::WriteString(kOptionsBaseKey, L"SameTextStyle", L"(TrueType) Wingdings");
  Script({[](const standin::Question& question) {
            EXPECT_EQ(question.text,
                      L"Use the same font for all fonts: can't find the font (TrueType) Wingdings.");
            return Answer(IDOK);
          },
          [](const standin::Question&) { return Answer(IDCANCEL); }});
  Tessarine_Font_Map(L"");
  EXPECT_TRUE(AllStepsTaken());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The ProjectWise component installed: its library's folder registered and a font map file on
// the server.
class FontMapFromProjectWiseTest : public FontMapOptionDlgTest {
 protected:
  // The ProjectWise library folder is registered as the parent folder of TEST_PROJECTWISE_PATH,
  // and office.afm on the server maps Verdana Bold to ENGINEERING.
  void SetUp() override {
    FontMapOptionDlgTest::SetUp();
    SetProjectWiseFolder(fs::path(TEST_PROJECTWISE_PATH).parent_path().wstring());
    const fs::path server = tessarine::test::SimHome() / "ProjectWise" / "Standards";
    fs::create_directories(server);
    ExcelFontMapArray map;
    map.m_entries.resize(1);
    map.m_entries[0].m_excelFont = L"Verdana";
    map.m_entries[0].m_excelStyle = L"Bold";
    ParseFontDisplayName(map.m_entries[0], L"(DGN) ENGINEERING");
    ASSERT_EQ(SaveFontMapFile(map, (server / "office.afm").wstring()), 1);
  }
  // The value under HKEY_LOCAL_MACHINE outlives the test, so it is deleted here to keep later
  // tests without ProjectWise.
  void TearDown() override {
    SetProjectWiseFolder(L"");
    FontMapOptionDlgTest::TearDown();
  }
};

// With ProjectWise registered, Load asks for a ProjectWise document before any file dialog.
TEST_F(FontMapFromProjectWiseTest, DocumentChosenInProjectWiseIsLoadedAndItsLocalCopyRemoved) {
  Script({[](const standin::Question&) {
            Click(D::IDC_LOAD_FROM_FILE);
            EXPECT_EQ(Cell(D::IDC_FONT_LIST, 0, 2), L"(DGN) ENGINEERING");
            return Answer(IDCANCEL);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.caption, L"Open a ProjectWise document");
            // The answer names a document in the server's Standards folder.
            return Answer(IDOK, L"pw:Standards\\*office.afm");
          }});
  Tessarine_Font_Map(L"");
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_EQ(RegistryFontMap().at(L"Verdana*Bold"), L"(DGN) ENGINEERING");
  // The working copy the document was fetched to is deleted after loading.
  EXPECT_FALSE(fs::exists(tessarine::test::SimHome() / "ProjectWise-working" / "office.afm"));
}

// Cancelling the ProjectWise question falls back to the ordinary Open dialog, and cancelling that
// too loads nothing.
TEST_F(FontMapFromProjectWiseTest, CancellingProjectWiseOpensTheFileDialog) {
  Script({[](const standin::Question&) {
            Click(D::IDC_LOAD_FROM_FILE);
            return Answer(IDCANCEL);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.caption, L"Open a ProjectWise document");
            return Answer(IDCANCEL);
          },
          [](const standin::Question& question) {
            EXPECT_EQ(question.kind, standin::QuestionKind::kFileDialog);
            EXPECT_EQ(question.caption, L"Open");
            return Answer(IDCANCEL);
          }});
  Tessarine_Font_Map(L"");
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_TRUE(RegistryFontMap().empty());
}

}  // namespace
