// The table size and font size map dialogs: the lists they show, what the user adds and removes,
// and what OK writes.

#include <gtest/gtest.h>

#include "SheetTestSupport.h"
#include "addin/options/CFontSizesDialog.h"
#include "addin/options/CTableSizeDialog.h"
#include "addin/options/OptionKeys.h"
#include "resources/addin/OptionsResource.h"

namespace {

using sheettest::Press;
using standin::Question;

class SizeDialogsTest : public sheettest::SheetTest {
 protected:
  // The options resources are registered after the base set-up and before a test builds a dialog.
  void SetUp() override {
    SheetTest::SetUp();
    RegisterOptionsResources();
  }
  // Only row is left selected and every other row is cleared, so a remove acts on exactly that
  // row.
  static void SelectRow(CListCtrl& list, int row) {
    for (int item = 0; item < list.GetItemCount(); ++item)
      list.SetItemState(item, item == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  // Returns one column's texts from top to bottom.
  static std::vector<std::wstring> Column(const CListCtrl& list, int column) {
    std::vector<std::wstring> texts;
    for (int item = 0; item < list.GetItemCount(); ++item) texts.push_back(list.GetItemText(item, column));
    return texts;
  }
};

TEST_F(SizeDialogsTest, ColumnsAreLabelledByLetterAndRelabelledAfterARemoval) {
  std::wstring widths;
  // The widths are "1;2;...;27;". With the extra leading and trailing ";" the stored list has
  // empty entries, and the dialog skips them.
  for (int column = 1; column <= 27; ++column) widths += std::to_wstring(column) + L";";
  CRegistry::WriteString(kOptionsKey, L"ColumnWidths", L";" + widths + L";");
  // The empty entry between 5 and 7 is skipped, so the rows are numbered 1 and 2.
  CRegistry::WriteString(kOptionsKey, L"RowHeights", L"5;;7");
  CTableSizeDialog dialog(kModeCreate);
  sheettest::StepDriver driver;
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.caption, L"Specify the column widths and row heights");
    EXPECT_EQ(dialog.m_columnWidths.GetItemCount(), 27);
    // Column labels run A to Z and then AA, so the 27th column is labelled AA.
    EXPECT_EQ(dialog.m_columnWidths.GetItemText(26, 0), L"AA");
    EXPECT_EQ(dialog.m_columnWidths.GetItemText(26, 1), L"27");
    EXPECT_EQ(Column(dialog.m_rowHeights, 0), (std::vector<std::wstring>{L"1", L"2"}));
    EXPECT_EQ(Column(dialog.m_rowHeights, 1), (std::vector<std::wstring>{L"5", L"7"}));
    // Column 0 holds the letter label, so editing starts at column 1.
    EXPECT_EQ(dialog.m_columnWidths.m_nFirstEditableColumn, 1);
    SelectRow(dialog.m_columnWidths, 0);
    return Press(IDC_REMOVE_COLUMN);
  });
  driver.Then([](const Question& question) {
    EXPECT_EQ(question.text, L"Are you sure you want to remove this column width?");
    EXPECT_EQ(question.caption, L"Tessarine");
    return Press(IDYES);
  });
  // Removing column A shifts the others up and relabels them: width 2 is now A, and the 26th
  // column is Z.
  driver.Then([&](const Question&) {
    EXPECT_EQ(dialog.m_columnWidths.GetItemCount(), 26);
    EXPECT_EQ(dialog.m_columnWidths.GetItemText(0, 0), L"A");
    EXPECT_EQ(dialog.m_columnWidths.GetItemText(0, 1), L"2");
    EXPECT_EQ(dialog.m_columnWidths.GetItemText(25, 0), L"Z");
    // "1;2" is refused because ";" separates the stored values.
    Type(&dialog, IDC_SIZE_VALUE, L"1;2");
    return Press(IDC_ADD_ROW);
  });
  driver.Then([](const Question& question) {
    EXPECT_EQ(question.text, L"Invalid row height.");
    return Press(IDOK);
  });
  driver.Then([&](const Question&) {
    Type(&dialog, IDC_SIZE_VALUE, L"12.5");
    return Press(IDC_ADD_ROW);
  });
  driver.Then([](const Question&) { return Press(IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(driver.Done());
  // Rows are written ";"-separated with no trailing separator, with the added 12.5 last.
  EXPECT_EQ(ReadText(kOptionsKey, L"RowHeights"), L"5;7;12.5");
  EXPECT_EQ(ReadText(kOptionsKey, L"ColumnWidths").substr(0, 6), L"2;3;4;");
}

TEST_F(SizeDialogsTest, EmptyListsAreWrittenAndCancelWritesNothing) {
  // kModeEdit reads and writes the current options key, not the saved options key.
  CRegistry::WriteInt(kOptionsKey, L"FuncState", kModeEdit);
  CRegistry::WriteString(kCurrentOptionsKey, L"RowHeights", L"4");
  {
    CTableSizeDialog dialog(kModeEdit);
    sheettest::StepDriver driver;
    driver.Then([&](const Question&) {
      SelectRow(dialog.m_rowHeights, 0);
      return Press(IDC_REMOVE_ROW);
    });
    driver.Then([](const Question&) { return Press(IDYES); });
    driver.Then([](const Question&) { return Press(IDCANCEL); });
    dialog.DoModal();
  }
  // Cancel after a confirmed removal leaves the stored "4" as it was.
  EXPECT_EQ(ReadText(kCurrentOptionsKey, L"RowHeights"), L"4");
  CTableSizeDialog dialog(kModeEdit);
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    SelectRow(dialog.m_rowHeights, 0);
    return Press(IDC_REMOVE_ROW);
  });
  driver.Then([](const Question&) { return Press(IDYES); });
  driver.Then([](const Question&) { return Press(IDOK); });
  dialog.DoModal();
  // OK with both lists empty writes empty strings rather than leaving the values absent.
  EXPECT_EQ(ReadText(kCurrentOptionsKey, L"RowHeights"), L"");
  EXPECT_EQ(ReadText(kCurrentOptionsKey, L"ColumnWidths"), L"");
}

TEST_F(SizeDialogsTest, FontSizesAreKeptInOrderOfTheirPoints) {
  // Entries are points:height*width. ":3*1" has no points and "junk" has no colon, and the list
  // shows neither.
  CRegistry::WriteString(kOptionsKey, L"FontSizes", L"8:1.8;:3*1;10:2.5*2;junk");
  CFontSizesDialog dialog(kModeCreate);
  sheettest::StepDriver driver;
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.caption, L"Font Size Map");
    EXPECT_EQ(Column(dialog.m_list, 0), (std::vector<std::wstring>{L"8", L"10"}));
    // Width is column 2; 8 has none and 10 has 2.
    EXPECT_EQ(Column(dialog.m_list, 2), (std::vector<std::wstring>{L"", L"2"}));
    EXPECT_EQ(Items(&dialog, IDC_FONT_POINTS),
              (std::vector<std::wstring>{L"8", L"9", L"10", L"11", L"12", L"14", L"16", L"18", L"20", L"22",
                                         L"24", L"26", L"28", L"36", L"48", L"72"}));
    Type(&dialog, IDC_FONT_POINTS, L"9.5");
    Type(&dialog, IDC_TEXT_HEIGHT, L"2");
    return Press(IDC_ADD_FONT_SIZE);
  });
  driver.Then([&](const Question&) {
    // 9.5 is inserted between 8 and 10, so the list stays ordered by points.
    EXPECT_EQ(Column(dialog.m_list, 0), (std::vector<std::wstring>{L"8", L"9.5", L"10"}));
    Type(&dialog, IDC_FONT_POINTS, L"10");
    Type(&dialog, IDC_TEXT_HEIGHT, L"3");
    // Adding a point size that is already listed asks before replacing it.
    return Press(IDC_ADD_FONT_SIZE);
  });
  driver.Then([](const Question& question) {
    EXPECT_EQ(question.text, L"There is already a same point size. Do you want to replace it?");
    return Press(IDYES);
  });
  driver.Then([&](const Question&) {
    EXPECT_EQ(Column(dialog.m_list, 1), (std::vector<std::wstring>{L"1.8", L"2", L"3"}));
    return Press(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(driver.Done());
  // Entries are written with an empty width after "*", so 10 loses its old width of 2 when it is
  // replaced with no width typed.
  EXPECT_EQ(ReadText(kOptionsKey, L"FontSizes"), L"8:1.8*;9.5:2*;10:3*");
}

TEST_F(SizeDialogsTest, FontSizesAndHeightsThatCannotBeAreRefused) {
  const struct {
    const wchar_t* points;
    const wchar_t* height;
    const wchar_t* width;
    const wchar_t* message;
  } cases[] = {{L"10.5.1", L"2", L"", L"Invalid font size."}, {L"0.5", L"2", L"", L"Invalid font size."},
               {L"", L"2", L"", L"Invalid font size."},       {L"1e2", L"2", L"", L"Invalid font size."},
               {L"10", L"", L"", L"Invalid text height."},    {L"10", L"2*3", L"", L"Invalid text height."},
               {L"10", L"2", L"*", L"Invalid text height."}};
  for (const auto& c : cases) {
    CFontSizesDialog dialog(kModeCreate);
    sheettest::StepDriver driver;
    driver.Then([&](const Question&) {
      Type(&dialog, IDC_FONT_POINTS, c.points);
      Type(&dialog, IDC_TEXT_HEIGHT, c.height);
      Type(&dialog, IDC_TEXT_WIDTH, c.width);
      return Press(IDC_ADD_FONT_SIZE);
    });
    driver.Then([&](const Question& question) {
      // The points and height are streamed to name the failing case.
      EXPECT_EQ(question.text, c.message) << c.points << " " << c.height;
      return Press(IDOK);
    });
    driver.Then([&](const Question&) {
      // After the message the refused size must not have been added.
      EXPECT_EQ(dialog.m_list.GetItemCount(), 0);
      return Press(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(driver.Done());
  }
}

TEST_F(SizeDialogsTest, RemovingEveryFontSizeWritesAnEmptyList) {
  CRegistry::WriteString(kOptionsKey, L"FontSizes", L"8:1.8*;10:2.5*");
  CFontSizesDialog dialog(kModeCreate);
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    // Both rows are selected, and a single confirmation is expected to remove them both.
    for (int item = 0; item < 2; ++item) dialog.m_list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    return Press(IDC_REMOVE_FONT_SIZE);
  });
  driver.Then([](const Question& question) {
    EXPECT_EQ(question.text, L"Are you sure you want to remove this point size?");
    return Press(IDYES);
  });
  driver.Then([](const Question&) { return Press(IDOK); });
  dialog.DoModal();
  EXPECT_TRUE(driver.Done());
  // Removing every size and pressing OK writes an empty string.
  EXPECT_EQ(ReadText(kOptionsKey, L"FontSizes"), L"");
}

}  // namespace
