/*
 * Checks the steps that prepare a table's cells before drawing. Runs of centred-across-selection
 * cells become merge areas, and merged cells lose their inner borders and extra text. Semicolon
 * lists set column widths, row heights and text sizes, and rows can be split into side-by-side
 * pieces. Each test fills m_table through MakeCell or AddGrid, runs one step on the whole table or
 * on one cell, then reads the cells back with At and compares sizes in Uors. Tests that loop over
 * cases call Reset first so that rows from an earlier case do not stay in the table.
 */
#include "DrawFixture.h"
#include "app/model/drawing/LayoutPreparation.h"

#include <cmath>

namespace tessarine::test {
namespace {

constexpr int kCenterAcrossSelection = 7;
constexpr int kCentre = -4108;

class Layout : public DrawTest {};

// A run starts at a cell with text and takes the empty cells after it; the first cell of the run
// becomes kCentre and every cell of the run shares one area. In BAC the leading empty cell has no
// cell with text before it, so it keeps alignment 7 and an area of its own, and the A after it
// forms a run of one. C cells keep the alignment they were made with and end a run.
TEST_F(Layout, CenterAcrossSelectionTurnsRunsIntoMergeAreas) {
  // Letters: A = alignment 7 with text, B = alignment 7 without, C = anything else.
  struct Case {
    const char* letters;
    std::vector<std::wstring> areas;
    std::vector<int> alignments;
  } cases[] = {
      {"ABBC", {L"$A$1:$C$1", L"$A$1:$C$1", L"$A$1:$C$1", L"$D$1"}, {kCentre, 7, 7, -4131}},
      {"ABAB", {L"$A$1:$B$1", L"$A$1:$B$1", L"$C$1:$D$1", L"$C$1:$D$1"}, {kCentre, 7, kCentre, 7}},
      {"BAC", {L"$A$1", L"$B$1", L"$C$1"}, {7, kCentre, -4131}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    m_table->Reset();
    CTessarineRow row;
    const int n = static_cast<int>(strlen(c.letters));
    for (int j = 0; j < n; ++j) {
      const char letter = c.letters[j];
      CAutoCell cell = MakeCell(1, j + 1, j * 10.0 + j, 0, 10 + j, 5, letter == 'A' ? L"x" : L"");
      if (letter != 'C') cell.SetHorizontalAlignment(kCenterAcrossSelection);
      row.m_cells.push_back(cell);
    }
    m_table->m_rows.push_back(row);
    ApplyCenterAcrossSelection(*m_table);
    for (int j = 0; j < n; ++j) {
      EXPECT_EQ(At(0, j).GetMergeArea(), c.areas[j]) << j;
      EXPECT_EQ(At(0, j).GetHorizontalAlignment(), c.alignments[j]) << j;
    }
  }
  // The run A B B sums the widths 10 + 11 + 12 on all three cells.
  m_table->Reset();
  CTessarineRow row;
  for (int j = 0; j < 3; ++j) {
    // Every left is 0 here, so the 33 can only come from adding the widths, not from the cells'
    // positions.
    CAutoCell cell = MakeCell(1, j + 1, 0, 0, 10 + j, 5, j == 0 ? L"x" : L"");
    cell.SetHorizontalAlignment(kCenterAcrossSelection);
    row.m_cells.push_back(cell);
  }
  m_table->m_rows.push_back(row);
  ApplyCenterAcrossSelection(*m_table);
  for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(At(0, j).GetMergeWidth(), Uors(33));
}

// All four cells share A1:B2 and start with every border set; afterwards only the sides on the
// area's outline remain, and the diagonals stay only on the top-left cell. The top-left cell keeps
// its text and the top-right cell loses it; the bottom-left cell, whose text begins with two
// \x001C characters, keeps the text after them.
TEST_F(Layout, MergedCellsKeepOnlyTheOutlineOfTheirArea) {
  AddGrid(2, 2, 10, 5);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      CAutoCell& cell = At(i, j);
      cell.SetMergeArea(L"$A$1:$B$2");
      cell.SetText(L"text");
      for (CAutoBorder* b : {&cell.GetBorders()->m_top, &cell.GetBorders()->m_bottom,
                             &cell.GetBorders()->m_left, &cell.GetBorders()->m_right,
                             &cell.GetBorders()->m_diagonalDown, &cell.GetBorders()->m_diagonalUp})
        b->m_lineStyleName = CLineStyleName::kContinuous;
    }
  At(1, 0).SetText(L"\x001C\x001Chidden head text");
  PrepareMergedCells(*m_table);
  // Builds one letter per border in the order named below: x when a line style is set, - when it
  // is empty.
  auto lines = [&](int i, int j) {
    const CAutoBorders& b = *At(i, j).GetBorders();
    std::string s;
    for (const CAutoBorder* border :
         {&b.m_top, &b.m_bottom, &b.m_left, &b.m_right, &b.m_diagonalDown, &b.m_diagonalUp})
      s += border->m_lineStyleName.empty() ? '-' : 'x';
    return s;
  };
  // top, bottom, left, right, down, up
  EXPECT_EQ(lines(0, 0), "x-x-xx");
  EXPECT_EQ(lines(0, 1), "x--x--");
  EXPECT_EQ(lines(1, 0), "-xx---");
  EXPECT_EQ(lines(1, 1), "-x-x--");
  EXPECT_EQ(At(0, 0).GetText(), L"text");
  EXPECT_EQ(At(0, 1).GetText(), L"");
  EXPECT_EQ(At(1, 0).GetText(), L"hidden head text");
}

TEST_F(Layout, TheHiddenHeadTextKeepsItsRichTextRunsOnce) {
  AddGrid(1, 2, 10, 5);
  for (int j = 0; j < 2; ++j) At(0, j).SetMergeArea(L"$A$1:$B$1");
  // The text holds one rich-text run, as the assert on m_runs shows; once the leading \x001C is
  // removed, the cell must still hold that one run with its text.
  At(0, 1).SetText(
      L"\x001C\x0002"
      L"Arial|b1|i0|u0\x0003"
      L"bold");
  ASSERT_EQ(At(0, 1).GetFont()->m_runs.size(), 1u);
  PrepareMergedCell(At(0, 1));
  EXPECT_EQ(At(0, 1).GetText(),
            L"\x0002"
            L"Arial|b1|i0|u0\x0003"
            L"bold");
  ASSERT_EQ(At(0, 1).GetFont()->m_runs.size(), 1u);
  EXPECT_EQ(At(0, 1).GetFont()->m_runs[0].m_text, L"bold");
}

// An entry of 0 keeps the column's width of 10 from AddGrid, an empty list changes nothing, and
// the single entry 7 sizes all three columns. Lefts are the running sum of the widths, e.g. 7 + 10
// = 17 for the third column under 7;0;20, and each merge width follows its cell's width.
TEST_F(Layout, ColumnWidthsFromTheList) {
  struct Case {
    const wchar_t* list;
    std::vector<double> widths, lefts;
  } cases[] = {
      {L"7", {7, 7, 7}, {0, 7, 14}},
      {L"7;0;20", {7, 10, 20}, {0, 7, 17}},
      {L"", {10, 10, 10}, {0, 10, 20}},
  };
  for (const auto& c : cases) {
    m_table->Reset();
    AddGrid(2, 3, 10, 5);
    ApplyColumnWidths(*m_table, c.list);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(At(i, j).GetWidth(), Uors(c.widths[j]));
        EXPECT_DOUBLE_EQ(At(i, j).GetLeft(), Uors(c.lefts[j]));
        EXPECT_DOUBLE_EQ(At(i, j).GetMergeWidth(), Uors(c.widths[j]));
      }
  }
}

// A merge width moves by the change of each column its area covers. Columns A and B go from 10 to
// 15 and 25, so 20 + 5 + 15 = 40. The clipped area covers only column C, which goes from 10 to 12,
// so 50 + 2 = 52.
TEST_F(Layout, MergeWidthsFollowTheColumnsTheirAreaSpans) {
  AddGrid(1, 3, 10, 5);
  for (int j = 0; j < 2; ++j) {
    At(0, j).SetMergeArea(L"$A$1:$B$1");
    At(0, j).SetMergeWidth(Uors(20));
  }
  // An area that reaches beyond the table (a three-letter column) is clipped to the table.
  At(0, 2).SetMergeArea(L"$C$1:$ABC$1");
  At(0, 2).SetMergeWidth(Uors(50));
  ApplyColumnWidths(*m_table, L"15;25;12");
  EXPECT_DOUBLE_EQ(At(0, 0).GetMergeWidth(), Uors(40));
  EXPECT_DOUBLE_EQ(At(0, 1).GetMergeWidth(), Uors(40));
  EXPECT_DOUBLE_EQ(At(0, 2).GetMergeWidth(), Uors(52));
}

// The sizes of the options apply to the rows and columns the sheet shows; a hidden column (its
// cells sent at 0, 0 with no width) and a hidden row (no height) stay hidden.
TEST_F(Layout, HiddenColumnsAndRowsKeepNoSize) {
  AddGrid(3, 3, 10, 5);
  for (int i = 0; i < 3; ++i) {
    At(i, 1) = MakeCell(i + 1, 2, 0, 0, 0, 5);
    At(1, i) = MakeCell(2, i + 1, 0, 0, i == 1 ? 0 : 10, 0);
  }
  // Without the hidden row, row 2 starts at 5, and without the hidden column, column 2 starts at
  // 10, the places the sheet would give them.
  At(2, 0).SetTop(Uors(5)), At(2, 2).SetTop(Uors(5));
  At(0, 2).SetLeft(Uors(10)), At(2, 2).SetLeft(Uors(10));
  ApplyColumnWidths(*m_table, L"20;30;40");
  ApplyRowHeights(*m_table, L"7;8;9");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(At(i, 1).GetWidth(), 0);
    EXPECT_DOUBLE_EQ(At(1, i).GetHeight(), 0);
  }
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(At(i, 0).GetWidth(), Uors(20));
    EXPECT_DOUBLE_EQ(At(i, 2).GetWidth(), Uors(40));
    // Column 2 starts at 20, the width of column 0 alone; the 30 listed for the hidden column adds
    // nothing.
    EXPECT_DOUBLE_EQ(At(i, 2).GetLeft(), Uors(20));
  }
  EXPECT_DOUBLE_EQ(At(0, 0).GetHeight(), Uors(7));
  EXPECT_DOUBLE_EQ(At(2, 2).GetHeight(), Uors(9));
  // Likewise row 2 starts at 7, the height of row 0 alone, not 7 + 8.
  EXPECT_DOUBLE_EQ(At(2, 2).GetTop(), Uors(7));
}

TEST_F(Layout, MergeHeightsFollowTheRowsTheirAreaSpansWithinTheTable) {
  AddGrid(3, 1, 10, 5);
  // A2:A5 reaches two rows below the table: only the changes of rows 2 and 3 count.
  for (int i = 1; i < 3; ++i) {
    At(i, 0).SetMergeArea(L"$A$2:$A$5");
    At(i, 0).SetMergeHeight(Uors(20));
  }
  ApplyRowHeights(*m_table, L"5;8;10");
  // Row 0 lies outside the area, so its merge height is just its new height.
  EXPECT_DOUBLE_EQ(At(0, 0).GetMergeHeight(), Uors(5));
  // 20 + (8 - 5) + (10 - 5) = 28; rows 4 and 5 of the area are not in the table and add nothing.
  EXPECT_DOUBLE_EQ(At(1, 0).GetMergeHeight(), Uors(28));
  EXPECT_DOUBLE_EQ(At(2, 0).GetMergeHeight(), Uors(28));
}

TEST_F(Layout, RowHeightsAndTheMarginsOfTheSmallest) {
  struct Case {
    const wchar_t* list;
    std::vector<double> heights;
    double margin;  // 0: margins unchanged
  } cases[] = {
      {L"5;10", {5, 10, 10}, 5 * 0.1618},
      {L"5;0", {5, 8, 8}, 0.0},
      {L"12", {12, 12, 12}, 12 * 0.1618},
  };
  // 5;10 gives 5, 10, 10: the last entry goes on to rows the list does not reach. The margins
  // become 0.1618 times the smallest height, 5 in the first case. With 5;0 the margins stay as
  // they were, and the 0 keeps the rows' height of 8.
  for (const auto& c : cases) {
    m_table->Reset();
    AddGrid(3, 2, 10, 8);
    const double left = Options().LeftMargin, top = Options().TopMargin;
    ApplyRowHeights(*m_table, c.list);
    double expectedTop = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(At(i, 1).GetHeight(), Uors(c.heights[i]));
      EXPECT_DOUBLE_EQ(At(i, 1).GetMergeHeight(), Uors(c.heights[i]));
      // Tops are the running sum of the new heights, e.g. 0, 5, 15 under 5;10.
      EXPECT_DOUBLE_EQ(At(i, 1).GetTop(), Uors(expectedTop));
      expectedTop += c.heights[i];
    }
    EXPECT_DOUBLE_EQ(Options().LeftMargin, c.margin > 0 ? Uors(c.margin) : left);
    EXPECT_DOUBLE_EQ(Options().TopMargin, c.margin > 0 ? Uors(c.margin) : top);
  }
}

TEST_F(Layout, TextSizeTableSetsTextSizes) {
  AddGrid(1, 3, 10, 5);
  At(0, 0).GetFont()->m_excelSize = 10;
  At(0, 1).GetFont()->m_excelSize = 11;
  At(0, 2).GetFont()->m_excelSize = 12;
  const double height11 = At(0, 1).GetFont()->m_textHeight;
  // Entries without a colon or with a zero height are ignored.
  ApplyTextSizeTable(*m_table, L"8;9:0*1;10:2*1.5;12:4*");
  // Size 10 matches 10:2*1.5, so its height is 2 and its width 1.5.
  EXPECT_DOUBLE_EQ(At(0, 0).GetFont()->m_textHeight, Uors(2));
  EXPECT_DOUBLE_EQ(At(0, 0).GetFont()->m_textWidth, Uors(1.5));
  // Not listed: the last entry's height per point (4 / 12).
  EXPECT_DOUBLE_EQ(At(0, 1).GetFont()->m_textHeight, height11 * 4 / 12);
  EXPECT_DOUBLE_EQ(At(0, 2).GetFont()->m_textHeight, Uors(4));
  // The entry 12:4* has nothing after the asterisk, and m_textWidth ends at about zero.
  EXPECT_LT(At(0, 2).GetFont()->m_textWidth, 1e-6);
}

// With CellScaleOpt 0, a text size table also scales the grid. Column widths scale by the listed
// width over size times TextHeightRatio: 3 / (10 * ratio) for column 0, whose fonts are not set
// here. Heights and the left margin scale by the factor from the 12:6 entry. That entry lists no
// width, so column 1 keeps width 10 but moves to the scaled end of column 0.
TEST_F(Layout, TextSizeTableRescalesTheGridUnderAutofit) {
  AddGrid(2, 2, 10, 5);
  Options().CellScaleOpt = 0;
  const double ratio = Options().TextHeightRatio;
  const double left = Options().LeftMargin;
  // Column 0 has a width factor, column 1 (no width given) keeps its width.
  At(0, 1).GetFont()->m_excelSize = 12;
  At(1, 1).GetFont()->m_excelSize = 12;
  ApplyTextSizeTable(*m_table, L"12:6*;10:2*3");
  const double heightFactor = 6.0 / (12 * ratio);
  const double widthFactor = 3.0 / (10 * ratio);
  EXPECT_DOUBLE_EQ(At(0, 0).GetWidth(), Uors(10) * widthFactor);
  EXPECT_DOUBLE_EQ(At(0, 1).GetWidth(), Uors(10));
  EXPECT_DOUBLE_EQ(At(0, 1).GetLeft(), Uors(10) * widthFactor);
  EXPECT_DOUBLE_EQ(At(1, 0).GetHeight(), Uors(5) * heightFactor);
  EXPECT_DOUBLE_EQ(At(1, 0).GetTop(), Uors(5) * heightFactor);
  EXPECT_DOUBLE_EQ(Options().LeftMargin, left * heightFactor);
}

TEST_F(Layout, TextSizeTableWithoutRowsLeavesTheMarginsAlone) {
  Options().CellScaleOpt = 0;
  const double left = Options().LeftMargin, top = Options().TopMargin, indent = Options().IndentWidth;
  ApplyTextSizeTable(*m_table, L"10:2*1");
  EXPECT_DOUBLE_EQ(Options().LeftMargin, left);
  EXPECT_DOUBLE_EQ(Options().TopMargin, top);
  EXPECT_DOUBLE_EQ(Options().IndentWidth, indent);
}

// The expected values are each margin times 3 divided by the CellDrawingUnits of 2: 10 to 15, 20
// to 30, 30 to 45.
TEST_F(Layout, ScaleMarginsDividesByTheScaleFactor) {
  Options().CellDrawingUnits = 2;
  Options().LeftMargin = 10;
  Options().IndentWidth = 20;
  Options().TopMargin = 30;
  Options().ScaleMargins(3);
  EXPECT_DOUBLE_EQ(Options().LeftMargin, 15);
  EXPECT_DOUBLE_EQ(Options().IndentWidth, 30);
  EXPECT_DOUBLE_EQ(Options().TopMargin, 45);
}

// Builds a table of two columns, each 10 wide, stacked by the given row heights, then splits it
// into pieces whose size comes from the two corners.
class SplitColumns : public Layout {
 protected:
  void Split(double pieceHeight, const std::vector<double>& rowHeights) {
    double top = 0;
    for (size_t i = 0; i < rowHeights.size(); ++i) {
      CTessarineRow row;
      row.m_cells.push_back(MakeCell(static_cast<int>(i) + 1, 1, 0, top, 10, rowHeights[i]));
      row.m_cells.push_back(MakeCell(static_cast<int>(i) + 1, 2, 10, top, 10, rowHeights[i]));
      m_table->m_rows.push_back(row);
      top += rowHeights[i];
    }
    Options().SplitRowsToColumns = 1;
    Options().FirstColumnCorner = Bentley::DPoint3d::From(Uors(5), Uors(-2));
    // The corners are 50 apart in x, the step between pieces that Expect checks, and pieceHeight
    // apart in y, the height a piece may fill.
    Options().SecondColumnCorner = Bentley::DPoint3d::From(Uors(55), Uors(-2 - pieceHeight));
    SplitTableColumns(*m_table);
  }
  // Piece (by left / 50) and top of each row, and which rows close a piece.
  void Expect(const std::vector<std::pair<int, double>>& places, const std::vector<bool>& last) {
    for (size_t i = 0; i < places.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(At(static_cast<int>(i), 0).GetLeft(), Uors(50.0 * places[i].first));
      EXPECT_DOUBLE_EQ(At(static_cast<int>(i), 1).GetLeft(), Uors(50.0 * places[i].first + 10));
      EXPECT_DOUBLE_EQ(At(static_cast<int>(i), 1).GetTop(), Uors(places[i].second));
      EXPECT_EQ(At(static_cast<int>(i), 1).GetBorders()->m_lastRowOfColumnPiece, last[i]);
    }
  }
};

// A row whose bottom lands exactly on the piece's height still fits that piece.
TEST_F(SplitColumns, RowsMoveToTheNextPieceWhenTheyNoLongerFit) {
  Split(30, {10, 10, 10, 10, 10, 10, 10});
  Expect({{0, 0}, {0, 10}, {0, 20}, {1, 0}, {1, 10}, {1, 20}, {2, 0}},
         {false, false, true, false, false, true, false});
}

// A first row taller than a piece stands alone in its piece: the rows after it would otherwise run
// on below the piece's height.
TEST_F(SplitColumns, ATallFirstRowGetsAPieceOfItsOwn) {
  // A row of 40 does not fit in 30, so row 0 takes piece 0 alone and closes it. Rows 1 and 2 fill
  // piece 1 to 20, the row of 50 cannot follow them and stands alone in piece 2, and row 4 opens
  // piece 3. The table's last row is not marked as closing a piece.
  Split(30, {40, 10, 10, 50, 10});
  Expect({{0, 0}, {1, 0}, {1, 10}, {2, 0}, {3, 0}}, {true, false, true, true, false});
}

// Only the cells the sheet shows place a row: a hidden first column (its cells at 0, 0) and a
// hidden row change nothing, and the row that closes a piece is the last one the sheet shows.
TEST_F(SplitColumns, HiddenCellsPlaceNoRow) {
  constexpr int kHiddenRow = 3;
  double top = 0;
  for (int i = 0; i < 5; ++i) {
    const double height = i == kHiddenRow ? 0 : 10;
    CTessarineRow row;
    row.m_cells.push_back(MakeCell(i + 1, 1, 0, 0, 0, height));
    // The hidden row's cell sits at 0, 0 with no height, and the running top does not grow for it,
    // so row 4 starts at 30.
    row.m_cells.push_back(MakeCell(i + 1, 2, 0, i == kHiddenRow ? 0 : top, 10, height));
    m_table->m_rows.push_back(row);
    top += height;
  }
  Options().SplitRowsToColumns = 1;
  Options().FirstColumnCorner = Bentley::DPoint3d::From(Uors(5), Uors(-2));
  Options().SecondColumnCorner = Bentley::DPoint3d::From(Uors(55), Uors(-32));
  SplitTableColumns(*m_table);
  // Piece and top of each shown row: three rows of 10 fill the first piece of 30.
  const std::pair<int, double> places[] = {{0, 0}, {0, 10}, {0, 20}, {0, 0}, {1, 0}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The hidden row 3 is not marked either, though it comes after the row that closes piece 0.
    EXPECT_EQ(At(i, 1).GetBorders()->m_lastRowOfColumnPiece, i == 2);
    // The hidden row's position is not checked; its entry in places only keeps the indexes in
    // line.
    if (i == kHiddenRow) continue;
    EXPECT_DOUBLE_EQ(At(i, 1).GetLeft(), Uors(50.0 * places[i].first));
    EXPECT_DOUBLE_EQ(At(i, 1).GetTop(), Uors(places[i].second));
  }
}

TEST_F(SplitColumns, NothingWithoutTheOptionOrWithCornersInALine) {
  Options().SplitRowsToColumns = 0;
  AddGrid(5, 1, 10, 10);
  SplitTableColumns(*m_table);
  // With the option off, the fifth row stays at 40, its place from AddGrid.
  EXPECT_DOUBLE_EQ(At(4, 0).GetTop(), Uors(40));
  Options().SplitRowsToColumns = 1;
  // With SplitRowsToColumns on but the second corner moved to y 0, the table is again left in
  // place.
  Options().SecondColumnCorner = Bentley::DPoint3d::From(Uors(50), 0);
  SplitTableColumns(*m_table);
  EXPECT_DOUBLE_EQ(At(4, 0).GetTop(), Uors(40));
  EXPECT_DOUBLE_EQ(At(4, 0).GetLeft(), 0);
}

}  // namespace
}  // namespace tessarine::test
