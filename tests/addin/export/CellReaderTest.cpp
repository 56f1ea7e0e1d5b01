/*
 * Reads areas of a simulated sheet through ExcelAreaFixture and checks the transfer record sent
 * for each cell. ReadArea returns one record per cell in row-by-row order and counts one progress
 * step per cell. The cases cover geometry measured from the area's top-left corner, merge areas,
 * hidden rows, columns and merge heads, general alignment, the caps on text and comments, fills,
 * borders and printed gridlines, a COM failure in the middle of an area, and whole workbooks from
 * a shared corpus. Cases that loop call TearDown and SetUp so that each starts from a fresh book.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExcelAreaFixture.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using excelsim::CellValue;

class CellReaderTest : public ExcelAreaFixture {};

TEST_F(CellReaderTest, SendsEveryCellRowByRowWithGeometryRelativeToTheArea) {
  m_sheet->SetColumnWidthPixels(2, 2, 80);  // 60 points
  m_sheet->SetColumnWidthPixels(3, 3, 40);  // 30 points
  m_sheet->SetRowHeight(3, 24);
  m_sheet->SetValue(2, 2, CellValue::Text(L"a"));
  const auto records = ReadArea(L"B2:C3");

  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(m_progressSteps, 4);
  const std::vector<std::wstring> addresses{L"$B$2", L"$C$2", L"$B$3", L"$C$3"};
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(addresses[i]);
    EXPECT_EQ(records[i].CellAddress, addresses[i]);
    // A cell outside any merge is its own merge area, so its merge address and merge sizes equal
    // its own.
    EXPECT_EQ(records[i].MergeAreaAddress, addresses[i]);
    // RangeAddress is the address string exactly as it was passed to ReadArea, without dollar
    // signs.
    EXPECT_EQ(records[i].RangeAddress, L"B2:C3");
    EXPECT_EQ(records[i].SheetName, L"Sheet1");
    EXPECT_DOUBLE_EQ(records[i].MergeWidth, records[i].Width);
    EXPECT_DOUBLE_EQ(records[i].MergeHeight, records[i].Height);
  }
  // Positions are measured from B2: C2's left is column B's 60 points, and B3's top is row 2's
  // default height of 15.
  EXPECT_DOUBLE_EQ(records[0].Left, 0);
  EXPECT_DOUBLE_EQ(records[0].Top, 0);
  EXPECT_DOUBLE_EQ(records[0].Width, 60);
  EXPECT_DOUBLE_EQ(records[1].Left, 60);
  EXPECT_DOUBLE_EQ(records[1].Width, 30);
  EXPECT_DOUBLE_EQ(records[2].Top, 15);
  EXPECT_DOUBLE_EQ(records[3].Height, 24);
  EXPECT_EQ(records[0].Text, L"a");
  // An empty cell is still sent, with empty text.
  EXPECT_EQ(records[1].Text, L"");
}

TEST_F(CellReaderTest, MergeAreaGivesItsSizeToEachOfItsCells) {
  m_sheet->SetValue(2, 2, CellValue::Text(L"wide"));
  // The merge covers rows 2 to 3 and columns 2 to 3, which is the whole area B2:C3.
  m_sheet->AddMerge({2, 2, 3, 3});
  const auto records = ReadArea(L"B2:C3");
  ASSERT_EQ(records.size(), 4u);
  for (const auto& record : records) {
    SCOPED_TRACE(record.CellAddress);
    EXPECT_EQ(record.MergeAreaAddress, L"$B$2:$C$3");
    // Every cell, not only the head, reports the merge's full size: the widths of columns B and C,
    // and the heights of rows 2 and 3.
    EXPECT_DOUBLE_EQ(record.MergeWidth, records[0].Width + records[1].Width);
    EXPECT_DOUBLE_EQ(record.MergeHeight, records[0].Height + records[2].Height);
  }
  EXPECT_EQ(records[0].Text, L"wide");
}

// The head of a merge area in a hidden column leaves its text to the next visible cell of the row.
TEST_F(CellReaderTest, HiddenMergeHeadCarriesItsTextToTheNextVisibleCell) {
  struct Case {
    long lastHiddenColumn;
    size_t carrierIndex;  // in the records of A2:E2
  };
  // Case {2, 2} hides only column B, so C2 (index 2) is the first visible cell after the head and
  // carries its text; case {3, 3} hides B and C, so D2 (index 3) carries it.
  for (const Case& c : {Case{2, 2}, Case{3, 3}}) {
    SCOPED_TRACE(c.lastHiddenColumn);
    TearDown();
    SetUp();
    m_sheet->SetValue(2, 2, CellValue::Text(L"Head"));
    m_sheet->SetValue(2, 5, CellValue::Text(L"E"));
    m_sheet->AddMerge({2, 2, 2, 4});
    m_sheet->SetColumnHidden(2, c.lastHiddenColumn, true);
    const auto records = ReadArea(L"A2:E2");
    ASSERT_EQ(records.size(), 5u);
    const CellTransferRecord& head = records[1];
    // The hidden column gives the head zero width, which is checked as under 1e-6 because widths
    // are doubles.
    EXPECT_LT(head.Width, 1e-6);
    EXPECT_EQ(head.CellAddress, L"$B$2");
    EXPECT_EQ(head.MergeAreaAddress, L"$B$2:$D$2");
    EXPECT_EQ(head.Text, L"");
    EXPECT_EQ(head.RangeAddress, L"A2:E2");
    for (size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE(i);
      // The carrier's text is the head's text with the character \x1C in front; E2 keeps its own
      // text, and every other cell, A2 included, is empty.
      if (i == c.carrierIndex)
        EXPECT_EQ(records[i].Text,
                  L"\x1C"
                  L"Head");
      else if (i == 4)
        EXPECT_EQ(records[i].Text, L"E");
      else
        EXPECT_EQ(records[i].Text, L"");
    }
  }
}

TEST_F(CellReaderTest, HiddenCellSendsOnlyItsSizeAndNames) {
  // The cell to be hidden has text, bold and a solid fill, and none of these is sent.
  m_sheet->SetValue(3, 1, CellValue::Text(L"secret"));
  excelsim::CellFormat format;
  format.font.bold = true;
  format.fill.pattern = excelsim::xlPatternSolid;
  format.fill.color = Rgb(0x0000FF);
  m_sheet->SetFormat(3, 1, format);
  m_sheet->SetRowHidden(3, true);
  const auto records = ReadArea(L"A2:A4");
  ASSERT_EQ(records.size(), 3u);
  const CellTransferRecord& hidden = records[1];
  EXPECT_EQ(hidden.CellAddress, L"$A$3");
  EXPECT_LT(hidden.Height, 1e-6);
  EXPECT_EQ(hidden.Text, L"");
  EXPECT_EQ(hidden.Bold, 0);
  EXPECT_EQ(hidden.FillColor, 0);
  EXPECT_EQ(hidden.HorizontalAlignment, 0);
  // Row 3 adds nothing to the vertical position: A4's top equals A2's height alone.
  EXPECT_DOUBLE_EQ(records[2].Top, records[0].Height);
}

TEST_F(CellReaderTest, GeneralAlignmentFollowsTheValueAndTheOrientation) {
  struct Case {
    const wchar_t* name;
    CellValue value;
    const wchar_t* numberFormat;
    long horizontal;
    long rotation;
    long expected;
  };
  // Under General, numbers, dates and currency give -4152, while text or an empty cell gives 1;
  // text turned to 90 gives -4152 and a number turned to -90 gives -4131, while an explicit
  // xlCenter passes through unchanged.
  const std::vector<Case> cases{
      {L"number", CellValue::Number(5), L"General", excelsim::xlGeneral, 0, -4152},
      {L"text", CellValue::Text(L"x"), L"General", excelsim::xlGeneral, 0, 1},
      {L"date", CellValue::Number(45000), L"yyyy-mm-dd", excelsim::xlGeneral, 0, -4152},
      {L"currency", CellValue::Number(5), L"\"$\"#,##0.00", excelsim::xlGeneral, 0, -4152},
      {L"empty", CellValue{}, L"General", excelsim::xlGeneral, 0, 1},
      {L"text upward", CellValue::Text(L"x"), L"General", excelsim::xlGeneral, 90, -4152},
      {L"number downward", CellValue::Number(5), L"General", excelsim::xlGeneral, -90, -4131},
      {L"centred number", CellValue::Number(5), L"General", excelsim::xlCenter, 0, excelsim::xlCenter},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    excelsim::CellFormat format;
    format.numberFormat = cases[i].numberFormat;
    format.alignment.horizontal = cases[i].horizontal;
    format.alignment.rotation = cases[i].rotation;
    // Each case gets its own row in column A, so reading A1:A8 returns the records in case order.
    const long row = static_cast<long>(i) + 1;
    m_sheet->SetFormat(row, 1, format);
    // The empty case sets only the format and leaves the cell without a value.
    if (cases[i].value.kind != CellValue::Kind::Empty) m_sheet->SetValue(row, 1, cases[i].value);
  }
  const auto records = ReadArea(L"A1:A" + std::to_wstring(cases.size()));
  ASSERT_EQ(records.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(records[i].HorizontalAlignment, cases[i].expected);
  }
  // Rotation 90 is sent as Orientation -4171, and rotation -90 as -4170.
  EXPECT_EQ(records[5].Orientation, -4171);
  EXPECT_EQ(records[6].Orientation, -4170);
}

TEST_F(CellReaderTest, LongTextAndCommentAreCutToTheirFields) {
  // The long text is 4098 characters, so the cut at 4095 drops XYZ; the long comment is 2050
  // characters and is cut to 2047.
  const std::wstring longText = std::wstring(4095, L't') + L"XYZ";
  const std::wstring longComment = std::wstring(2047, L'c') + L"XYZ";
  m_sheet->SetValue(1, 1, CellValue::Text(std::wstring(4095, L't')));
  m_sheet->SetValue(2, 1, CellValue::Text(longText));
  m_sheet->SetComment(1, 1, {L"ann", std::wstring(2047, L'c'), {}});
  m_sheet->SetComment(2, 1, {L"ann", longComment, {}});
  m_sheet->SetComment(3, 1, {L"ann", L"Check this", {}});
  const auto records = ReadArea(L"A1:A3");
  ASSERT_EQ(records.size(), 3u);
  // Text that fits exactly, at 4095 characters, is kept whole.
  EXPECT_EQ(records[0].Text, std::wstring(4095, L't'));
  EXPECT_EQ(records[1].Text, std::wstring(4095, L't'));
  // Comments exactly at the cap and above it both come out at 2047 characters.
  EXPECT_EQ(records[0].CommentText.size(), 2047u);
  EXPECT_EQ(records[1].CommentText.size(), 2047u);
  EXPECT_EQ(records[1].CommentText.find(L"XYZ"), std::wstring::npos);
  EXPECT_NE(records[2].CommentText.find(L"Check this"), std::wstring::npos);
}

// A character beyond U+FFFF takes two units of the field and is never split.
TEST_F(CellReaderTest, ACutTextKeepsWholeCharacters) {
  // 4094 units plus the two-unit U+1F600 make 4096, one over 4095; cutting at 4095 would split the
  // pair, so the whole character is dropped and 4094 units remain.
  m_sheet->SetValue(1, 1, CellValue::Text(std::wstring(4094, L't') + L"\U0001F600"));
  const auto records = ReadArea(L"A1");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Text, std::wstring(4094, L't'));
}

// The general-alignment rule looks at what the cell itself shows: an empty cell that receives a
// hidden merge head's text keeps its alignment even when it is turned upward.
TEST_F(CellReaderTest, CarriedMergeTextLeavesTheGeneralAlignmentAlone) {
  m_sheet->SetValue(2, 2, CellValue::Number(42));
  m_sheet->AddMerge({2, 2, 2, 3});
  excelsim::CellFormat upward;
  upward.alignment.rotation = 90;
  m_sheet->SetFormat(2, 3, upward);
  // Hiding column B hides B2, the head holding 42, so C2 carries its text.
  m_sheet->SetColumnHidden(2, 2, true);
  const auto records = ReadArea(L"B2:C2");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].Text,
            L"\x1C"
            L"42");
  EXPECT_EQ(records[1].Orientation, -4171);
  // Compare the "text upward" case, where an upward cell with text of its own gives -4152; carried
  // text leaves the value at 1.
  EXPECT_EQ(records[1].HorizontalAlignment, 1);
}

TEST_F(CellReaderTest, InteriorGivesColourIndexPatternAndPatternColour) {
  excelsim::CellFormat solid;
  solid.fill.pattern = excelsim::xlPatternSolid;
  solid.fill.color = Rgb(0x0000FF);
  m_sheet->SetFormat(1, 1, solid);
  excelsim::CellFormat patterned;
  patterned.fill.pattern = excelsim::xlPatternGray50;
  patterned.fill.color = Rgb(0xFFFFFF);
  patterned.fill.patternColor = Rgb(0xFF0000);
  m_sheet->SetFormat(1, 2, patterned);
  const auto records = ReadArea(L"A1:C1");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].FillColor, 0x0000FF);
  // The solid fill's colour comes through as given, with index 3, and a solid pattern sends
  // PatternColor 0.
  EXPECT_EQ(records[0].FillColorIndex, 3);
  EXPECT_EQ(records[0].Pattern, excelsim::xlPatternSolid);
  EXPECT_EQ(records[0].PatternColor, 0);
  EXPECT_EQ(records[1].Pattern, excelsim::xlPatternGray50);
  EXPECT_EQ(records[1].PatternColor, 0xFF0000);
  // C1 has no fill, so both its index and its pattern are -4142.
  EXPECT_EQ(records[2].FillColorIndex, -4142);
  EXPECT_EQ(records[2].Pattern, -4142);
}

TEST_F(CellReaderTest, BeforeExcel2007TheInteriorColourComesFromThePalette) {
  excelsim::CellFormat solid;
  solid.fill.pattern = excelsim::xlPatternSolid;
  solid.fill.color = Rgb(0x00FF00);
  m_sheet->SetFormat(1, 1, solid);
  m_book->Colors().SetColor(4, 0x00FE00);
  // With 11 as the last argument, the colour is read from the book's palette at the cell's index:
  // entry 4 was set to 0x00FE00, so the record sends 0x00FE00 rather than the cell's 0x00FF00.
  const auto records = ReadArea(L"A1:B1", 11);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].FillColorIndex, 4);
  EXPECT_EQ(records[0].FillColor, 0x00FE00);
  EXPECT_EQ(records[1].FillColorIndex, -4142);
  // An unfilled cell sends index -4142 and colour 0.
  EXPECT_EQ(records[1].FillColor, 0);
}

TEST_F(CellReaderTest, BordersGiveFourEdgesAndBothDiagonals) {
  excelsim::CellFormat format;
  format.borders.top = {excelsim::xlContinuous, excelsim::xlThin, Rgb(0x0000FF)};
  format.borders.bottom = {excelsim::xlDouble, excelsim::xlThick, Rgb(0x00FF00)};
  format.borders.left = {excelsim::xlDash, excelsim::xlMedium, Rgb(0xFF0000)};
  format.borders.diagonalDown = {excelsim::xlContinuous, excelsim::xlThin, Rgb(0x123456)};
  m_sheet->SetFormat(1, 1, format);
  const auto records = ReadArea(L"A1");
  ASSERT_EQ(records.size(), 1u);
  const CellTransferRecord& r = records[0];
  EXPECT_EQ(r.TopEdge.LineStyle, excelsim::xlContinuous);
  EXPECT_EQ(r.TopEdge.Weight, excelsim::xlThin);
  EXPECT_EQ(r.TopEdge.Color, 0x0000FF);
  EXPECT_EQ(r.BottomEdge.LineStyle, excelsim::xlDouble);
  EXPECT_EQ(r.BottomEdge.Weight, excelsim::xlThick);
  EXPECT_EQ(r.LeftEdge.LineStyle, excelsim::xlDash);
  EXPECT_EQ(r.LeftEdge.Color, 0xFF0000);
  // An edge with no line set sends LineStyle -4142 and weight 0, and the unset up diagonal also
  // sends style -4142.
  EXPECT_EQ(r.RightEdge.LineStyle, -4142);
  EXPECT_EQ(r.RightEdge.Weight, 0);
  EXPECT_EQ(r.DiagonalDown.LineStyle, excelsim::xlContinuous);
  EXPECT_EQ(r.DiagonalDown.Color, 0x123456);
  EXPECT_EQ(r.DiagonalUp.LineStyle, -4142);
  for (const BorderEdge* edge : {&r.TopEdge, &r.BottomEdge, &r.LeftEdge, &r.RightEdge}) {
    // Borders set directly on the cell report FromCondition 0.
    EXPECT_EQ(edge->FromCondition, 0);
  }
}

TEST_F(CellReaderTest, PrintedGridlinesDrawEveryEdgeWithoutALine) {
  excelsim::CellFormat format;
  format.borders.top = {excelsim::xlDash, excelsim::xlMedium, Rgb(0x0000FF)};
  m_sheet->SetFormat(1, 1, format);
  // With gridlines printed, B1, which has no borders, gets all four edges as style 1, weight 2 and
  // colour 0, while A1 keeps its own dashed top edge.
  m_printGridlines = true;
  const auto records = ReadArea(L"A1:B1");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].TopEdge.LineStyle, excelsim::xlDash);
  EXPECT_EQ(records[0].TopEdge.Color, 0x0000FF);
  for (const BorderEdge* edge :
       {&records[1].TopEdge, &records[1].BottomEdge, &records[1].LeftEdge, &records[1].RightEdge}) {
    EXPECT_EQ(edge->LineStyle, 1);
    EXPECT_EQ(edge->Weight, 2);
    EXPECT_EQ(edge->Color, 0);
  }
  // Gridlines add no diagonals: B1's diagonals stay at -4142.
  EXPECT_EQ(records[1].DiagonalDown.LineStyle, -4142);
  EXPECT_EQ(records[1].DiagonalUp.LineStyle, -4142);
}

TEST_F(CellReaderTest, AComErrorEndsTheAreaAndSendsNothingMore) {
  OpenBook();
  CWorksheet worksheet(m_app.get_ActiveSheet());
  VARIANT cell1 = MissingArgument(), cell2 = MissingArgument();
  VariantClear(&cell1);
  cell1.vt = VT_BSTR;
  cell1.bstrVal = SysAllocString(L"A1:B2");
  CRange area(worksheet.get_Range(cell1, cell2));
  VariantClear(&cell1);
  CWorkbook workbook(m_app.get_ActiveWorkbook());
  VARIANT save = LongArgument(0), file = MissingArgument(), route = MissingArgument();
  // Closing the book without saving before the read makes the range's COM calls fail partway
  // through the area.
  workbook.Close(save, file, route);
  // This overload of ReadRangeCells takes the area's row and column counts from the state, so they
  // are set by hand to 2 by 2.
  RangeAreaState state;
  state.rows = 2;
  state.columns = 2;
  AreaExcelObjects excel{m_app, workbook, worksheet};
  bool failed = false;
  try {
    ReadRangeCells(area, state, excel, m_signal);
  } catch (CException* e) {
    e->Delete();
    failed = true;
  }
  EXPECT_TRUE(failed);
  // No record reaches the signal once the COM error has ended the area.
  EXPECT_TRUE(m_records.empty());
}

TEST_F(CellReaderTest, CorpusWorkbooksAreReadWhole) {
  TESSARINE_NEEDS_SHARED_DIR();
  for (const wchar_t* name :
       {L"border_all_13_styles__59264.xlsx", L"fill_all_18_patterns__47_xlsxfill.xlsx",
        L"font_rich_runs_scripts_underlines__rich_text_stress.xlsx",
        L"cf_cellis_18_rules__conditionalFormattingTest.xlsx", L"merge_horiz_vert_rect__merge_cells.xlsx"}) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    OpenFile((SharedDir() / L"testdata" / L"xlsx" / name).wstring());
    // A1:H20 is 8 columns by 20 rows, so each workbook must give 160 records and 160 progress
    // steps, whatever its content.
    const auto records = ReadArea(L"A1:H20");
    EXPECT_EQ(records.size(), 160u);
    EXPECT_EQ(m_progressSteps, 160);
  }
}

}  // namespace
}  // namespace tessarine::test
