// The options sheet as a user meets it: what each page shows from a fresh or filled registry,
// the drawing's levels and colours, the enabling rules, and what OK writes where.

#include <gtest/gtest.h>

#include "SheetTestSupport.h"
#include "addin/options/OptionKeys.h"
#include "resources/addin/OptionsResource.h"

namespace {

using sheettest::Press;
using standin::Answer;
using standin::Question;

// Uses SheetTest as it is. All helpers come from the base.
class OptionsSheetTest : public sheettest::SheetTest {};

TEST_F(OptionsSheetTest, AFreshRegistryShowsTheDefaultsOfEveryPage) {
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.caption, L"Options");
    CWnd* border = &sheet.m_borderPage;
    EXPECT_EQ(Text(border, IDC_THIN_WEIGHT), L"0");
    EXPECT_EQ(Text(border, IDC_MEDIUM_WEIGHT), L"2");
    EXPECT_EQ(Text(border, IDC_THICK_WEIGHT), L"4");
    // With every border on one level, the label reads "All Borders:" and the medium and thick
    // level controls are disabled and empty.
    EXPECT_TRUE(Checked(border, IDC_BORDER_ON_ONE_LEVEL));
    EXPECT_EQ(Text(border, IDC_BORDER_LEVEL_LABEL), L"All Borders:");
    EXPECT_FALSE(Enabled(border, IDC_MEDIUM_BORDER_LEVEL));
    EXPECT_FALSE(Enabled(border, IDC_THICK_BORDER_LEVEL_LABEL));
    EXPECT_EQ(Text(border, IDC_MEDIUM_BORDER_LEVEL), L"");
    EXPECT_TRUE(Checked(border, IDC_LINE_CONVERT));
    // With line convert chosen, the colour pickers stay disabled.
    EXPECT_FALSE(Enabled(border, IDC_THIN_COLOUR));
    // Without a drawing the pickers offer the default design-file colours by number.
    EXPECT_EQ(Combo(border, IDC_THIN_COLOUR)->GetCount(), 256);
    EXPECT_EQ(Items(border, IDC_THIN_COLOUR)[255], L"255");
    // The item data holds the colour as RGB. Entry 1 of the default table is pure blue.
    EXPECT_EQ(Combo(border, IDC_THIN_COLOUR)->GetItemData(1), static_cast<DWORD_PTR>(RGB(0, 0, 255)));

    CWnd* text = &sheet.m_textPage;
    EXPECT_EQ(Text(text, IDC_REGULAR_WEIGHT), L"ByLevel");
    EXPECT_EQ(Text(text, IDC_BOLD_WEIGHT), L"ByLevel");
    EXPECT_EQ(Text(text, IDC_TEXT_LEVEL_LABEL), L"Text:");
    EXPECT_FALSE(Enabled(text, IDC_REGULAR_COLOUR));

    CWnd* scale = &sheet.m_scalePage;
    // Cell scale and font autofit are the defaults. The font scale list, both size buttons and
    // cell autofit are therefore disabled.
    EXPECT_TRUE(Checked(scale, IDC_CELL_SCALE));
    EXPECT_EQ(Text(scale, IDC_CELL_SCALE_LIST), L"1:1");
    EXPECT_EQ(Text(scale, IDC_CELL_DRAWING_UNITS), L"1");
    EXPECT_EQ(Text(scale, IDC_CELL_EXCEL_POINTS), L"1");
    EXPECT_TRUE(Enabled(scale, IDC_CELL_DRAWING_UNITS));
    EXPECT_TRUE(Checked(scale, IDC_FONT_AUTOFIT));
    EXPECT_FALSE(Enabled(scale, IDC_FONT_SCALE_LIST));
    EXPECT_FALSE(Enabled(scale, IDC_TABLE_SIZES_BUTTON));
    EXPECT_FALSE(Enabled(scale, IDC_FONT_SIZES_BUTTON));
    EXPECT_FALSE(Enabled(scale, IDC_CELL_AUTOFIT));

    CWnd* object = &sheet.m_objectPage;
    EXPECT_FALSE(Checked(object, IDC_MICROSTATION_FONT));
    EXPECT_TRUE(Checked(object, IDC_EXCEL_FONT));
    for (int box : {IDC_IMPORT_BORDER, IDC_IMPORT_TEXT, IDC_IMPORT_SHADING, IDC_IMPORT_PATTERN,
                    IDC_IMPORT_AUTOSHAPE, IDC_IMPORT_PICTURE, IDC_IMPORT_CHART})
      EXPECT_TRUE(Checked(object, box)) << box;

    CWnd* other = &sheet.m_otherPage;
    EXPECT_EQ(Text(other, IDC_ROTATION), L"0");
    EXPECT_EQ(Text(other, IDC_LINK_PATH_TYPE), L"Full path");
    EXPECT_EQ(Text(other, IDC_PICTURES_FOLDER), DefaultPicturesFolder());
    EXPECT_FALSE(Checked(other, IDC_AUTO_LOAD_TEMPLATE));
    // A fresh registry opens the sheet on its first page.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    return Press(IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(driver.Done());
  // Cancel writes nothing.
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThinWeight"), -999);
}

TEST_F(OptionsSheetTest, TheDrawingsLevelsAndColoursFillTheListsOnce) {
  std::vector<DWORD> colours(256, 0);
  // 16777215 is 0xFFFFFF, which the bold colour picker must carry as the data of entry 0.
  colours[0] = 16777215;
  colours[1] = RGB(255, 0, 0);
  sheettest::PublishedDrawingInfo published(sheettest::DrawingInfoText(
      {L"Tables", L"*Default", L"Borders", L"a level name thirty chars long"}, colours));
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    const std::vector<std::wstring> sorted{L"a level name thirty chars long", L"Borders", L"Default",
                                           L"Tables"};
    // The same sorted list fills the border and thick level lists on the border page and the
    // autoshape and pattern lists on the object page.
    for (CWnd* page : {static_cast<CWnd*>(&sheet.m_borderPage), static_cast<CWnd*>(&sheet.m_objectPage)}) {
      for (int id : {page == &sheet.m_borderPage ? IDC_BORDER_LEVEL : IDC_AUTOSHAPE_LEVEL,
                     page == &sheet.m_borderPage ? IDC_THICK_BORDER_LEVEL : IDC_PATTERN_LEVEL})
        EXPECT_EQ(Items(page, id), sorted);
    }
    EXPECT_EQ(Items(&sheet.m_textPage, IDC_ITALIC_TEXT_LEVEL), sorted);
    // The widest name, 30 characters of 5 pixels in MS Shell Dlg 8, with a character, a scroll bar
    // and two edges to spare.
    EXPECT_EQ(Combo(&sheet.m_borderPage, IDC_MEDIUM_BORDER_LEVEL)->GetDroppedWidth(),
              30 * 5 + 5 + 17 + 2 * 2);
    CComboBox* picker = Combo(&sheet.m_textPage, IDC_BOLD_COLOUR);
    EXPECT_EQ(picker->GetCount(), 256);
    // Colour entries are labelled by their index from 0.
    EXPECT_EQ(Items(&sheet.m_textPage, IDC_BOLD_COLOUR)[0], L"0");
    EXPECT_EQ(picker->GetItemData(0), 0xFFFFFFu);
    EXPECT_EQ(picker->GetItemData(1), static_cast<DWORD_PTR>(RGB(255, 0, 0)));
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
}

TEST_F(OptionsSheetTest, ALevelNameHoldingALineFeedCostsTheColoursNothing) {
  std::vector<DWORD> colours(256, 0);
  colours[0] = RGB(1, 2, 3);
  sheettest::PublishedDrawingInfo published(
      sheettest::DrawingInfoText({L"*Default", L"Line\nfeed", L"Text"}, colours));
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    // The name is cut at the line feed to "Line", and "Text" is not listed. The colour table is
    // still read, as entry 0 shows.
    EXPECT_EQ(Items(&sheet.m_borderPage, IDC_BORDER_LEVEL), (std::vector<std::wstring>{L"Default", L"Line"}));
    EXPECT_EQ(Combo(&sheet.m_borderPage, IDC_THIN_COLOUR)->GetItemData(0),
              static_cast<DWORD_PTR>(RGB(1, 2, 3)));
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
}

// The Template button stands one place left of OK, 40 pixels wider on its left, in line with it.
TEST_F(OptionsSheetTest, TheTemplateButtonStandsLeftOfOk) {
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    RECT frame{}, ok{}, cancel{}, button{};
    sheet.GetWindowRect(&frame);
    sheet.GetDlgItem(IDOK)->GetWindowRect(&ok);
    sheet.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
    sheet.GetDlgItem(IDC_TEMPLATE)->GetWindowRect(&button);
    EXPECT_GT(frame.left, 0);  // the sheet is not at the screen's origin
    // step is the gap between the left edges of OK and Cancel. With OK at 300 and Cancel at 380,
    // step is 80, so the button runs from 180 to 80 short of OK's right edge.
    const LONG step = cancel.left - ok.left;
    EXPECT_GT(step, 0);
    EXPECT_EQ(button.left, ok.left - step - 40);
    EXPECT_EQ(button.right, ok.right - step);
    EXPECT_EQ(button.top, ok.top);
    EXPECT_EQ(button.bottom, ok.bottom);
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
}

TEST_F(OptionsSheetTest, OkWritesWhatTheUserChoseOnEveryPage) {
  sheettest::PublishedDrawingInfo published(
      sheettest::DrawingInfoText({L"*Default", L"Borders", L"Text"}, std::vector<DWORD>(256, 0)));
  // The drawing folder points at the test folder, so the relative "Pictures" folder is created
  // inside it.
  CRegistry::WriteString(kOptionsKey, L"CurDrawingFolder", Path(""));
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    CWnd* border = &sheet.m_borderPage;
    // Unchecking one-level borders relabels the first level as the thin border and enables the
    // thick level.
    Click(border, IDC_BORDER_ON_ONE_LEVEL);
    EXPECT_EQ(Text(border, IDC_BORDER_LEVEL_LABEL), L"Thin Border:");
    EXPECT_TRUE(Enabled(border, IDC_THICK_BORDER_LEVEL));
    Choose(border, IDC_BORDER_LEVEL, 0);
    // The spaces around " Heavy lines " are trimmed when it is stored.
    Type(border, IDC_THICK_BORDER_LEVEL, L" Heavy lines ");
    Type(border, IDC_THICK_WEIGHT, L"7");
    // Line by weight enables the colour pickers and is stored as LineClrOpt 2.
    Click(border, IDC_LINE_BY_WEIGHT);
    EXPECT_TRUE(Enabled(border, IDC_MEDIUM_COLOUR));
    Choose(border, IDC_MEDIUM_COLOUR, 255);
    // Switches to page index 2, the Scale page, and the next step runs there.
    return Answer{standin::SheetPageChoice(2), L""};
  });
  driver.Then([&](const Question&) {
    CWnd* scale = &sheet.m_scalePage;
    // Entry 24 of the cell scale list sets the drawing units to 1 and the Excel points to 48.
    Choose(scale, IDC_CELL_SCALE_LIST, 24);
    EXPECT_EQ(Text(scale, IDC_CELL_DRAWING_UNITS), L"1");
    EXPECT_EQ(Text(scale, IDC_CELL_EXCEL_POINTS), L"48");
    Click(scale, IDC_FONT_SCALE);
    // Typing a number of its own switches the font scale list to "Custom", stored as index 0.
    Type(scale, IDC_FONT_EXCEL_POINTS, L"2.5");
    EXPECT_EQ(Text(scale, IDC_FONT_SCALE_LIST), L"Custom");
    Click(&sheet.m_objectPage, IDC_IMPORT_PICTURE);
    // Unchecking picture and chart leaves bits 0 to 4 set. That gives 31, or 0x1F, in ImportObj.
    Click(&sheet.m_objectPage, IDC_IMPORT_CHART);
    Type(&sheet.m_otherPage, IDC_ROTATION, L"90");
    Type(&sheet.m_otherPage, IDC_PICTURES_FOLDER, L"Pictures");
    return Press(IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(ReadText(kOptionsKey, L"BorderLevel"), L"Borders");
  EXPECT_EQ(ReadText(kOptionsKey, L"ThickBorderLevel"), L"Heavy lines");
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderOnOneLevel"), 0);
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThickWeight"), 7);
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderMediumWeight"), 2);
  EXPECT_EQ(ReadInt(kOptionsKey, L"LineClrOpt"), 2);
  EXPECT_EQ(ReadInt(kOptionsKey, L"MediumColorIndex"), 255);
  EXPECT_EQ(ReadInt(kOptionsKey, L"DefaultTextWeight"), -1);
  EXPECT_EQ(ReadInt(kOptionsKey, L"CellScaleIndex"), 24);
  EXPECT_EQ(ReadText(kOptionsKey, L"CellExcelPoints"), L"48");
  EXPECT_EQ(ReadInt(kOptionsKey, L"FontScaleOpt"), 1);
  EXPECT_EQ(ReadInt(kOptionsKey, L"FontScaleIndex"), 0);
  EXPECT_EQ(ReadText(kOptionsKey, L"FontExcelPoints"), L"2.5");
  EXPECT_EQ(ReadInt(kOptionsKey, L"ImportObj"), 31);
  EXPECT_EQ(ReadInt(kOptionsKey, L"UseFontOpt"), 1);
  EXPECT_EQ(ReadText(kOptionsKey, L"RotationDegree"), L"90");
  EXPECT_EQ(ReadText(kOptionsKey, L"PicturesFolder"), L"Pictures");
  EXPECT_TRUE(std::filesystem::is_directory(m_folder / "Pictures"));
  // The page that was showing when OK was pressed is stored for the next opening.
  EXPECT_EQ(ReadInt(kOptionsKey, L"ActivePageIndex"), 2);
}

TEST_F(OptionsSheetTest, ARefusedValueOnAnyPageWritesNothingAndKeepsTheSheetOnThatPage) {
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    Type(&sheet.m_borderPage, IDC_THIN_WEIGHT, L"5");
    // The slash is refused as a layer name. Its message stops OK before any page writes, including
    // the valid thin weight on the border page.
    Type(&sheet.m_textPage, IDC_TEXT_LEVEL, L"Notes/2");
    return Press(IDOK);
  });
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.kind, standin::QuestionKind::kMessageBox);
    EXPECT_EQ(question.text.substr(0, 34), L"Invalid characters in layer name.\n");
    return Press(IDOK);
  });
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.kind, standin::QuestionKind::kDialog);
    // The sheet stays on the text page, index 1, and the registry is unchanged.
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThinWeight"), -999);
    // Once the level is corrected, OK writes both pages' values.
    Type(&sheet.m_textPage, IDC_TEXT_LEVEL, L"Notes 2");
    return Press(IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThinWeight"), 5);
  EXPECT_EQ(ReadText(kOptionsKey, L"TextLevel"), L"Notes 2");
}

TEST_F(OptionsSheetTest, ScaleNumbersThatAreNotPositiveAreRefused) {
  const struct {
    const wchar_t* drawingUnits;
    const wchar_t* excelPoints;
    const wchar_t* message;
  } cases[] = {{L"0", L"1", L"Please enter a positive real in drawing units field."},
               {L"0.0000009", L"1", L"Please enter a positive real in drawing units field."},
               {L"1", L"-2", L"Please enter a positive real in Excel points field."}};
  for (const auto& c : cases) {
    COptionsSheet sheet(L"Options");
    sheettest::StepDriver driver;
    driver.Then([&](const Question&) {
      Type(&sheet.m_scalePage, IDC_CELL_DRAWING_UNITS, c.drawingUnits);
      Type(&sheet.m_scalePage, IDC_CELL_EXCEL_POINTS, c.excelPoints);
      return Press(IDOK);
    });
    driver.Then([&](const Question& question) {
      EXPECT_EQ(question.text, c.message);
      return Press(IDOK);
    });
    driver.Then([&](const Question&) {
      // A refused scale number leaves the sheet on the Scale page, index 2.
      EXPECT_EQ(sheet.GetActiveIndex(), 2);
      return Press(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Done());
    // Nothing is written by any page after a refused number.
    EXPECT_EQ(ReadText(kOptionsKey, L"CellDrawingUnits"), L"<missing>");
    EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThinWeight"), -999);
  }
}

TEST_F(OptionsSheetTest, ScaleGroupsExcludeEachOthersAutofit) {
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    CWnd* scale = &sheet.m_scalePage;
    // Explicit cell sizes leave the text free to autofit to them.
    Click(scale, IDC_CELL_SIZES);
    EXPECT_TRUE(Enabled(scale, IDC_FONT_AUTOFIT));
    EXPECT_TRUE(Enabled(scale, IDC_TABLE_SIZES_BUTTON));
    EXPECT_FALSE(Enabled(scale, IDC_FONT_SIZES_BUTTON));
    EXPECT_FALSE(Enabled(scale, IDC_CELL_SCALE_LIST));
    EXPECT_FALSE(Enabled(scale, IDC_CELL_AUTOFIT));
    // Choosing font sizes enables cell autofit and the font sizes button.
    Click(scale, IDC_FONT_SIZES);
    EXPECT_TRUE(Enabled(scale, IDC_CELL_AUTOFIT));
    EXPECT_TRUE(Enabled(scale, IDC_FONT_SIZES_BUTTON));
    // While the cells autofit to the text, the text cannot autofit to the cells.
    Click(scale, IDC_CELL_AUTOFIT);
    EXPECT_FALSE(Enabled(scale, IDC_FONT_AUTOFIT));
    EXPECT_FALSE(Enabled(scale, IDC_TABLE_SIZES_BUTTON));
    // Choosing "Custom" leaves the numbers as they are.
    Choose(scale, IDC_FONT_SCALE_LIST, 0);
    EXPECT_EQ(Text(scale, IDC_FONT_EXCEL_POINTS), L"1");
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
}

TEST_F(OptionsSheetTest, WhileEditingATableThePagesUseItsOwnOptions) {
  // The table's own options sit in the current key. The template is on with a different thin
  // weight, to show that editing ignores it.
  CRegistry::WriteInt(kCurrentOptionsKey, L"BorderThinWeight", 3);
  CRegistry::WriteString(kCurrentOptionsKey, L"TextLevel", L"*Default");
  CRegistry::WriteInt(kOptionsKey, L"AutoLoadOptTemplate", 1);
  CRegistry::WriteInt(kAutoOptionsKey, L"BorderThinWeight", 9);
  {
    COptionsSheet sheet(L"Current Tessarine Options");
    sheet.m_mode = kModeEdit;
    sheettest::StepDriver driver;
    driver.Then([&](const Question&) {
      // No template while editing: the table's own options.
      EXPECT_EQ(Text(&sheet.m_borderPage, IDC_THIN_WEIGHT), L"3");
      // "*Default" in the table's options shows as empty text.
      EXPECT_EQ(Text(&sheet.m_textPage, IDC_TEXT_LEVEL), L"");
      Type(&sheet.m_borderPage, IDC_MEDIUM_WEIGHT, L"ByLevel");
      Choose(&sheet.m_otherPage, IDC_LINK_PATH_TYPE, 2);
      Click(&sheet.m_otherPage, IDC_SPLIT_TO_COLUMNS);
      return Press(IDOK);
    });
    sheet.DoModal();
    EXPECT_TRUE(driver.Done());
  }
  // OK while editing writes to the current key: ByLevel as -1, the level as empty text and the
  // split box as 1. The global key's weight stays unwritten.
  EXPECT_EQ(ReadInt(kCurrentOptionsKey, L"BorderMediumWeight"), -1);
  EXPECT_EQ(ReadText(kCurrentOptionsKey, L"TextLevel"), L"");
  EXPECT_EQ(ReadInt(kCurrentOptionsKey, L"SplitRowsToColumns"), 1);
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderMediumWeight"), -999);
  // The link path form is always the global one.
  EXPECT_EQ(ReadInt(kOptionsKey, L"LinkPathType"), 2);
  EXPECT_EQ(ReadInt(kCurrentOptionsKey, L"LinkPathType"), -999);

  // With UseGlobalOption at 1, editing shows the global values instead. Here that is the default
  // thin weight 0, not the table's 3.
  CRegistry::WriteInt(kOptionsKey, L"UseGlobalOption", 1);
  COptionsSheet sheet(L"Options");
  sheet.m_mode = kModeEdit;
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    EXPECT_EQ(Text(&sheet.m_borderPage, IDC_THIN_WEIGHT), L"0");
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
}

TEST_F(OptionsSheetTest, TheSheetOpensOnThePageItWasLeftOn) {
  // A stored index of -3 falls back to the first page, and 2 and 4 open on those pages.
  for (auto [stored, shown] : {std::pair{-3, 0}, std::pair{2, 2}, std::pair{4, 4}}) {
    CRegistry::WriteInt(kOptionsKey, L"ActivePageIndex", stored);
    COptionsSheet sheet(L"Options");
    sheettest::StepDriver driver;
    driver.Then([&](const Question&) {
      EXPECT_EQ(sheet.GetActiveIndex(), shown) << stored;
      return Press(IDCANCEL);
    });
    sheet.DoModal();
  }
}

TEST_F(OptionsSheetTest, ImportFlagsAndWeightsReadAsTheUserTypedThem) {
  CRegistry::WriteInt(kOptionsKey, L"ImportObj", 0x85);  // border, pattern and a bit that means nothing
  // A link path type of 5 shows as empty text and is stored back as 0.
  CRegistry::WriteInt(kOptionsKey, L"LinkPathType", 5);
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    EXPECT_TRUE(Checked(&sheet.m_objectPage, IDC_IMPORT_BORDER));
    EXPECT_FALSE(Checked(&sheet.m_objectPage, IDC_IMPORT_TEXT));
    EXPECT_TRUE(Checked(&sheet.m_objectPage, IDC_IMPORT_PATTERN));
    EXPECT_EQ(Text(&sheet.m_otherPage, IDC_LINK_PATH_TYPE), L"");
    // Weights keep only their leading digits. "12pt" gives 12, "heavy" gives 0, a negative "-3" is
    // stored as -1 like ByLevel, and "bylevel" counts as ByLevel regardless of case.
    Type(&sheet.m_borderPage, IDC_THIN_WEIGHT, L"12pt");
    Type(&sheet.m_borderPage, IDC_MEDIUM_WEIGHT, L"-3");
    Type(&sheet.m_borderPage, IDC_THICK_WEIGHT, L"heavy");
    Type(&sheet.m_textPage, IDC_REGULAR_WEIGHT, L"bylevel");
    return Press(IDOK);
  });
  sheet.DoModal();
  // Only bits 0 and 2 of 0x85 are kept, giving 5.
  EXPECT_EQ(ReadInt(kOptionsKey, L"ImportObj"), 5);
  EXPECT_EQ(ReadInt(kOptionsKey, L"LinkPathType"), 0);
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThinWeight"), 12);
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderMediumWeight"), -1);
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThickWeight"), 0);
  EXPECT_EQ(ReadInt(kOptionsKey, L"DefaultTextWeight"), -1);
}

}  // namespace
