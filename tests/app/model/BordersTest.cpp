/*
 * Checks how a table's cell borders become drawn lines. BuildBorderLines appends a closing row and
 * column of sentinel cells to m_table, settles each edge shared by two cells, joins segments that
 * continue each other, and offsets double lines by the options' DoubleLineSpacing.
 * PreferLeftNeighbourBorder and PreferUpperNeighbourBorder rank two cells' lines on a shared edge.
 * DrawBorders turns the segments into children of m_cell with symbology from the options.
 * TryJoinSegments is checked on its own at the end, while the other tests build grids through the
 * DrawTest fixture and set border looks with the helpers below.
 */
#include "DrawFixture.h"
#include "app/model/drawing/Borders.h"

#include <algorithm>

namespace tessarine::test {
namespace {

using namespace Bentley::DgnPlatform;
using Bentley::DPoint3d;

// Gives a border a line; the defaults are continuous, Excel style 1, weight 0 and colour 0, the
// look every Box edge shares.
void Line(CAutoBorder& border, int color = 0, CLineStyleName style = CLineStyleName::kContinuous,
          int excelStyle = 1, int weight = 0) {
  border.m_lineStyleName = style;
  border.m_color = color;
  border.m_excelLineStyle = excelStyle;
  border.m_weight = weight;
}

// The double look: the kDouble name with the Excel style and weight that the double cases below
// pair with it.
void Double(CAutoBorder& border) {
  Line(border, 0, CLineStyleName::kDouble, -4119, 2);
}

void Box(CAutoCell& cell) {
  CAutoBorders& b = *cell.GetBorders();
  for (CAutoBorder* border : {&b.m_top, &b.m_bottom, &b.m_left, &b.m_right}) Line(*border);
}

class Borders : public DrawTest {
 protected:
  // Expects BuildBorderLines to report 1 and returns the segments. resolved picks whether settled
  // rows are kept or freed as the build goes.
  CAutoLineArray Build(ResolvedRows resolved = ResolvedRows::Kept) {
    CAutoLineArray segments;
    EXPECT_EQ(BuildBorderLines(*m_table, segments, nullptr, resolved), 1);
    return segments;
  }
  // A segment matches in either direction, since the order of its ends is not part of what is
  // checked.
  static bool Has(const CAutoLineArray& segments, DPoint3d a, DPoint3d b) {
    for (const CAutoLine& s : segments)
      if ((s.m_start == a && s.m_end == b) || (s.m_start == b && s.m_end == a)) return true;
    return false;
  }
  double S() { return Options().DoubleLineSpacing; }
};

TEST_F(Borders, OneCellGivesItsFourEdgesThroughTheSentinels) {
  AddGrid(1, 1, 10, 5);
  Box(At(0, 0));
  const auto segments = Build();
  ASSERT_EQ(segments.size(), 4u);
  // Rows go downward, so the bottom edge lies at negative y.
  const double w = Uors(10), h = Uors(-5);
  EXPECT_TRUE(Has(segments, DPoint3d::From(0, 0), DPoint3d::From(w, 0)));
  EXPECT_TRUE(Has(segments, DPoint3d::From(0, h), DPoint3d::From(w, h)));
  EXPECT_TRUE(Has(segments, DPoint3d::From(0, 0), DPoint3d::From(0, h)));
  EXPECT_TRUE(Has(segments, DPoint3d::From(w, 0), DPoint3d::From(w, h)));
  // The sentinel column and row stay in the model.
  EXPECT_EQ(m_table->GetRowCount(), 2);
  // Row 0 holds its own cell plus one sentinel cell.
  EXPECT_EQ(m_table->m_rows[0].m_cells.size(), 2u);
}

// The table is held until it is placed: the closing cells and row take one place each in rows that
// are full, rather than doubling them.
TEST_F(Borders, TheSentinelsGrowFullRowsByOneCell) {
  AddGrid(4, 4, 10, 5);
  // Capacity 4 beforehand makes any doubling show as 8.
  ASSERT_EQ(m_table->m_rows.capacity(), 4u);
  ASSERT_EQ(m_table->m_rows[0].m_cells.capacity(), 4u);
  Build();
  ASSERT_EQ(m_table->GetRowCount(), 5);
  EXPECT_EQ(m_table->m_rows.capacity(), 5u);
  for (const CTessarineRow& row : m_table->m_rows) EXPECT_EQ(row.m_cells.capacity(), 5u);
}

TEST_F(Borders, SegmentsThatContinueEachOtherAreJoined) {
  struct Case {
    const char* name;
    int middleColor;
    size_t expected;
  } cases[] = {{"same look", 0, 1}, {"other colour in the middle", 0x0000FF, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_table->Reset();
    AddGrid(1, 3, 10, 5);
    // Only the middle cell's top changes colour. The same look gives one joined segment, and
    // another colour splits it into three.
    for (int j = 0; j < 3; ++j) Line(At(0, j).GetBorders()->m_top, j == 1 ? c.middleColor : 0);
    const auto segments = Build();
    ASSERT_EQ(segments.size(), c.expected);
  }
  m_table->Reset();
  AddGrid(1, 3, 10, 5);
  for (int j = 0; j < 3; ++j) Line(At(0, j).GetBorders()->m_top);
  EXPECT_TRUE(Has(Build(), DPoint3d::From(0, 0), DPoint3d::From(Uors(30), 0)));

  m_table->Reset();
  AddGrid(2, 1, 10, 5);
  Line(At(0, 0).GetBorders()->m_left);
  Line(At(1, 0).GetBorders()->m_left);
  const auto vertical = Build();
  ASSERT_EQ(vertical.size(), 1u);
  // Vertical edges join the same way: the left lines of two stacked cells become one line from y 0
  // to -10.
  EXPECT_TRUE(Has(vertical, DPoint3d::From(0, 0), DPoint3d::From(0, Uors(-10))));
}

TEST_F(Borders, AConditionalFormatBorderWinsTheSharedEdge) {
  AddGrid(1, 2, 10, 5);
  Line(At(0, 0).GetBorders()->m_right, 0x0000FF);
  // Precedence 1 on the left cell's right edge beats the neighbour's left edge at the same x.
  At(0, 0).GetBorders()->m_right.m_precedence = 1;
  Line(At(0, 1).GetBorders()->m_left, 0x00FF00);
  const auto segments = Build();
  std::vector<int> colors;
  for (const auto& s : segments)
    if (s.m_start.x == Uors(10)) colors.push_back(s.m_color);
  EXPECT_EQ(colors, std::vector<int>{0x0000FF});
  // Precedence only settles edges, so every drawn segment carries 0.
  for (const auto& s : segments) EXPECT_EQ(s.m_precedence, 0);
}

TEST_F(Borders, AnEdgeWithoutALineTakesItsNeighboursLine) {
  // A workbook may keep the line of a shared edge on one of its two cells only: the sheet shows
  // it, and so must the drawing, whatever the precedence.
  AddGrid(2, 3, 10, 5);
  Line(At(0, 0).GetBorders()->m_right, 0x0000FF);
  Line(At(0, 0).GetBorders()->m_bottom, 0x00FF00);
  const auto segments = Build();
  EXPECT_TRUE(Has(segments, DPoint3d::From(Uors(10), 0), DPoint3d::From(Uors(10), Uors(-5))));
  EXPECT_TRUE(Has(segments, DPoint3d::From(0, Uors(-5)), DPoint3d::From(Uors(10), Uors(-5))));
  // No other cell has a line, so only these two edges are drawn.
  EXPECT_EQ(segments.size(), 2u);
}

// Cells of hidden rows and columns as the add-in sends them: no place on the sheet, no width or
// no height, no border.
TEST_F(Borders, HiddenRowsAndColumnsLeaveTheirNeighboursTheSharedEdges) {
  // Hidden rows and columns are given by index, and each case boxes every shown cell.
  struct Case {
    const char* name;
    std::vector<int> hiddenRows, hiddenColumns;
  } cases[] = {
      {"columns C:D and row 3", {2}, {2, 3}},
      {"first row and first column", {0}, {0}},
      {"last row and last column", {3}, {4}},
      {"nothing hidden", {}, {}},
  };
  constexpr int kRows = 4, kColumns = 5;
  constexpr double kWidth = 10, kHeight = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_table->Reset();
    auto hidden = [](const std::vector<int>& lines, int k) {
      return std::find(lines.begin(), lines.end(), k) != lines.end();
    };
    // Every shown cell is boxed with the same line; the grid is drawn as the sheet shows it.
    int shownRows = 0, shownColumns = 0;
    for (int i = 0; i < kRows; ++i) {
      CTessarineRow row;
      shownColumns = 0;
      for (int j = 0; j < kColumns; ++j) {
        const bool rowHidden = hidden(c.hiddenRows, i), columnHidden = hidden(c.hiddenColumns, j);
        // Cells are placed by the count of shown rows and columns before them, so hidden ones take
        // no room. In the first case, column E starts at 2 × 10 = 20.
        CAutoCell cell = MakeCell(i + 1, j + 1, shownColumns * kWidth, shownRows * kHeight,
                                  columnHidden ? 0 : kWidth, rowHidden ? 0 : kHeight);
        if (rowHidden || columnHidden) {
          cell.SetLeft(0);
          cell.SetTop(0);
          for (CAutoBorder* b : {&cell.GetBorders()->m_top, &cell.GetBorders()->m_bottom,
                                 &cell.GetBorders()->m_left, &cell.GetBorders()->m_right})
            b->m_excelLineStyle = 0;
        } else {
          Box(cell);
        }
        row.m_cells.push_back(cell);
        if (!columnHidden) ++shownColumns;
      }
      m_table->m_rows.push_back(std::move(row));
      if (!hidden(c.hiddenRows, i)) ++shownRows;
    }
    const auto segments = Build();
    const double right = Uors(shownColumns * kWidth), bottom = Uors(-shownRows * kHeight);
    for (int i = 0; i <= shownRows; ++i)
      EXPECT_TRUE(
          Has(segments, DPoint3d::From(0, Uors(-i * kHeight)), DPoint3d::From(right, Uors(-i * kHeight))))
          << "row line " << i;
    for (int j = 0; j <= shownColumns; ++j)
      EXPECT_TRUE(
          Has(segments, DPoint3d::From(Uors(j * kWidth), 0), DPoint3d::From(Uors(j * kWidth), bottom)))
          << "column line " << j;
    // Each grid line must come out as one joined segment. In the first case, 3 shown rows and 3
    // shown columns give 4 + 4 = 8.
    EXPECT_EQ(segments.size(), static_cast<size_t>(shownRows + 1 + shownColumns + 1));
  }
}

// A row freed as soon as no later row needs it: the upper neighbour of a row below hidden rows
// lies several rows up, and its bottom line is the only line of their shared edge.
TEST_F(Borders, RowsFreedAsTheyAreResolvedStillGiveTheirEdgesAcrossHiddenRows) {
  for (ResolvedRows resolved : {ResolvedRows::Kept, ResolvedRows::Freed}) {
    SCOPED_TRACE(resolved == ResolvedRows::Kept ? "kept" : "freed");
    m_table->Reset();
    for (int i = 0; i < 4; ++i) {
      const bool hidden = i == 1 || i == 2;
      CTessarineRow row;
      // Rows 1 and 2 are hidden with zero height at top 0, so row 3 starts at 5, right under row
      // 0.
      row.m_cells.push_back(MakeCell(i + 1, 1, 0, i == 3 ? 5 : 0, 10, hidden ? 0 : 5));
      m_table->m_rows.push_back(std::move(row));
    }
    // Row 3 has no top line, so the shared edge at y -5 must come from row 0's bottom in both
    // modes.
    Line(At(0, 0).GetBorders()->m_bottom);
    const auto segments = Build(resolved);
    EXPECT_TRUE(Has(segments, DPoint3d::From(0, Uors(-5)), DPoint3d::From(Uors(10), Uors(-5))));
    EXPECT_EQ(segments.size(), 1u);
  }
}

TEST_F(Borders, ANeighbourColumnsAwayWinsByStyleAndWeight) {
  struct Case {
    const char* name;
    const wchar_t* right;  // the address of the cell on the right
    int leftStyle, leftWeight, rightStyle, rightWeight;
    bool neighbourWins;
  } cases[] = {
      {"double beats single", L"$D$1", -4119, 0, 1, 0, true},
      {"heavier wins", L"$D$1", 1, 2, 1, 0, true},
      {"by level ranks above all", L"$D$1", 1, -1, 1, 5, true},
      {"lighter loses", L"$D$1", 1, 0, 1, 2, false},
      {"continuous beats dashed at equal weight", L"$D$1", 1, 0, -4115, 0, true},
      {"dashed loses to continuous", L"$D$1", -4115, 0, 1, 0, false},
      {"next column: only precedence decides", L"$C$1", -4119, 0, 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_table->Reset();
    AddGrid(1, 2, 10, 5);
    // B1 and D1 have column C between them, so the cells are columns apart; C1 makes them
    // adjacent.
    At(0, 0).SetAddress(L"$B$1");
    At(0, 1).SetAddress(c.right);
    // The left cell draws colour 1 and the right colour 2. The result says whether the left
    // neighbour's line takes the edge.
    Line(At(0, 0).GetBorders()->m_right, 1,
         c.leftStyle == -4119 ? CLineStyleName::kDouble : CLineStyleName::kContinuous, c.leftStyle,
         c.leftWeight);
    Line(At(0, 1).GetBorders()->m_left, 2, CLineStyleName::kContinuous, c.rightStyle, c.rightWeight);
    // In the adjacent case the double would win on style, yet the result is false with equal
    // precedence.
    EXPECT_EQ(PreferLeftNeighbourBorder(*m_table, At(0, 1), At(0, 0)), c.neighbourWins);
  }
  // A side without a line never takes the edge.
  m_table->Reset();
  AddGrid(1, 2, 10, 5);
  At(0, 1).SetAddress(L"$D$1");
  Line(At(0, 1).GetBorders()->m_left, 2, CLineStyleName::kContinuous, -4115, 0);
  // Here the left cell's right border is never set, while the right cell has a dashed left line.
  EXPECT_FALSE(PreferLeftNeighbourBorder(*m_table, At(0, 1), At(0, 0)));
  // Rows 1 and 4 are three rows apart, and the upper double beats the lower continuous line.
  CAutoCell upper = MakeCell(1, 1, 0, 0, 10, 5), lower = MakeCell(4, 1, 0, 5, 10, 5);
  Line(upper.GetBorders()->m_bottom, 0, CLineStyleName::kDouble, -4119);
  Line(lower.GetBorders()->m_top);
  EXPECT_TRUE(PreferUpperNeighbourBorder(*m_table, lower, upper));
}

TEST_F(Borders, DoubleBordersMeetCleanlyAtACorner) {
  AddGrid(1, 1, 10, 5);
  Double(At(0, 0).GetBorders()->m_top);
  Double(At(0, 0).GetBorders()->m_left);
  const auto segments = Build();
  const double s = S(), w = Uors(10), h = Uors(-5);
  // Outer lines sit s/2 outside the cell edges and meet at the outer corner. Inner lines sit s/2
  // inside and start at the inner corner, so the two doubles do not cross.
  EXPECT_TRUE(Has(segments, DPoint3d::From(-s / 2, s / 2), DPoint3d::From(w, s / 2)));   // outer top
  EXPECT_TRUE(Has(segments, DPoint3d::From(s / 2, -s / 2), DPoint3d::From(w, -s / 2)));  // inner top
  EXPECT_TRUE(Has(segments, DPoint3d::From(-s / 2, s / 2), DPoint3d::From(-s / 2, h)));  // outer left
  EXPECT_TRUE(Has(segments, DPoint3d::From(s / 2, -s / 2), DPoint3d::From(s / 2, h)));   // inner left
  // Double lines are drawn with weight 0 and line style number 0, whatever weight the border had.
  for (const auto& line : segments) {
    EXPECT_EQ(line.m_weight, 0);
    EXPECT_EQ(line.m_lineStyleNumber, 0);
  }
}

TEST_F(Borders, ASingleLineStopsAtTheInnerLineOfTwoDoubles) {
  AddGrid(1, 2, 10, 5);
  Double(At(0, 0).GetBorders()->m_top);
  Double(At(0, 1).GetBorders()->m_top);
  Line(At(0, 1).GetBorders()->m_left);
  const auto segments = Build();
  const double s = S();
  // The single line between the cells starts at -s/2, the inner line of the two top doubles,
  // instead of at the cell corner.
  EXPECT_TRUE(Has(segments, DPoint3d::From(Uors(10), -s / 2), DPoint3d::From(Uors(10), Uors(-5))));
}

TEST_F(Borders, TheLastRowOfAColumnPieceClosesItsBottom) {
  AddGrid(2, 1, 10, 5);
  Box(At(0, 0));
  Box(At(1, 0));
  Double(At(0, 0).GetBorders()->m_bottom);
  Double(At(0, 0).GetBorders()->m_left);
  // Marks cell (0, 0) as ending its column piece, so its bottom double is closed like an outer
  // edge although a cell lies below.
  At(0, 0).GetBorders()->m_lastRowOfColumnPiece = true;
  const auto segments = Build();
  const double s = S(), y = Uors(-5);
  // Outer line below, meeting the outer left line; inner line above, from the inner left line.
  EXPECT_TRUE(Has(segments, DPoint3d::From(-s / 2, y - s / 2), DPoint3d::From(Uors(10), y - s / 2)));
  EXPECT_TRUE(Has(segments, DPoint3d::From(s / 2, y + s / 2), DPoint3d::From(Uors(10), y + s / 2)));
}

TEST_F(Borders, DrawnLinesTakeTheColourAndLevelOptions) {
  AddGrid(1, 1, 10, 5);
  Line(At(0, 0).GetBorders()->m_top, 0, CLineStyleName::kDashed, -4115, 2);
  At(0, 0).GetBorders()->m_top.m_lineStyleNumber = 3;
  At(0, 0).GetBorders()->m_top.m_excelWeight = -4138;
  Double(At(0, 0).GetBorders()->m_left);
  // As the expectation below shows, LineClrOpt 2 colours lines from the options. The top border's
  // Excel weight gives it MediumColorIndex 7 with weight 2 and style 3, and each line of the left
  // double gets ThinColorIndex 9.
  Options().LineClrOpt = 2;
  Options().MediumColorIndex = 7;
  Options().ThinColorIndex = 9;
  ASSERT_EQ(DrawBorders(*m_table, m_cell), 1);
  std::vector<std::tuple<unsigned, unsigned, int>> looks;
  for (const auto& child : Children())
    looks.emplace_back(child->symbology.color, child->symbology.weight, child->symbology.style);
  // The test relies on no order of the children, so the looks are sorted before comparing.
  std::sort(looks.begin(), looks.end());
  EXPECT_EQ(looks, (std::vector<std::tuple<unsigned, unsigned, int>>{{7, 2, 3}, {9, 0, 0}, {9, 0, 0}}));
}

TEST_F(Borders, NothingWithoutTheBorderBit) {
  AddGrid(1, 1, 10, 5);
  Box(At(0, 0));
  // 0xFE clears only the lowest bit, which this test treats as the border bit.
  Options().ImportObj = 0xFE;
  EXPECT_EQ(DrawBorders(*m_table, m_cell), 0);
  EXPECT_TRUE(Children().empty());
  // The row count stays 1, so no sentinel row was added.
  EXPECT_EQ(m_table->GetRowCount(), 1);
}

// TryJoinSegments extends a into one segment when b has the same look, lies on the same horizontal
// or vertical line and shares an end with it. Otherwise a is left as it was.
TEST(BorderSegments, JoiningNeedsTheSameLookAndAMeetingEnd) {
  auto segment = [](double x0, double y0, double x1, double y1, int color = 0) {
    CAutoLine line;
    line.m_lineStyleName = CLineStyleName::kContinuous;
    line.m_color = color;
    line.SetStartPoint(DPoint3d::From(x0, y0));
    line.SetEndPoint(DPoint3d::From(x1, y1));
    return line;
  };
  struct Case {
    const char* name;
    CAutoLine a, b;
    bool joined;
    DPoint3d start, end;
  } cases[] = {
      {"b before a", segment(10, 0, 20, 0), segment(0, 0, 10, 0), true, {0, 0, 0}, {20, 0, 0}},
      {"b after a", segment(0, 0, 10, 0), segment(10, 0, 20, 0), true, {0, 0, 0}, {20, 0, 0}},
      {"gap", segment(0, 0, 10, 0), segment(11, 0, 20, 0), false, {0, 0, 0}, {10, 0, 0}},
      {"other colour", segment(0, 0, 10, 0), segment(10, 0, 20, 0, 5), false, {0, 0, 0}, {10, 0, 0}},
      {"vertical onto horizontal", segment(0, 0, 10, 0), segment(10, 0, 10, 5), false, {0, 0, 0}, {10, 0, 0}},
      {"slanted", segment(0, 0, 10, 10), segment(10, 10, 20, 20), false, {0, 0, 0}, {10, 10, 0}},
      {"vertical", segment(0, 0, 0, -5), segment(0, -5, 0, -9), true, {0, 0, 0}, {0, -9, 0}},
  };
  // The cases are taken by reference because a is changed in place.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TryJoinSegments(c.a, c.b), c.joined);
    EXPECT_EQ(c.a.m_start, c.start);
    EXPECT_EQ(c.a.m_end, c.end);
  }
}

}  // namespace
}  // namespace tessarine::test
