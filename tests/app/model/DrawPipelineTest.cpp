/*
 * Exercises the drawing pipeline end to end: the per-cell drawers (DrawCellFill, DrawCellPattern,
 * DrawDiagonalDown/Up), DrawTable, DrawReplacementTable, colour-index lookup, level selection,
 * placement read-back and raster naming. Each test fills m_table through the DrawFixture helpers
 * and calls a drawer with m_cell, then checks m_cell's children, the model or the transcript.
 * Drawers read their options through the current setup, so a test that replaces m_table must call
 * SetCurrentSetup on the new table's m_setup before drawing. Loops over cases call NewCell and
 * m_table->Reset, or build a fresh table, so each case starts with no children. Transcript checks
 * clear the transcript first, and raster tests read the global g_rasterNameCounter before and
 * after.
 */
#include "DrawFixture.h"
#include "app/model/drawing/CellInterior.h"
#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/DrawLevels.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/Levels.h"
#include "app/model/shapes/LineShape.h"
#include "app/model/shapes/PictureShape.h"
#include "support/FreshSimHome.h"
#include "support/TranscriptSearch.h"

#include <DgnPlatform/DgnFile.h>
#include <DgnPlatform/LevelCache.h>
#include <DgnPlatform/LinearHandlers.h>
#include <standin/Transcript.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tessarine::test {
namespace {

using namespace Bentley::DgnPlatform;
using Bentley::DPoint3d;

// Serves both as a cell's fill colour and as the value passed to NearestColorIndex, so each
// expectation is written against whatever index it maps to rather than a fixed number.
constexpr int kYellow = 0x00FFFF;

// Sets only the style name, colour and weight. m_excelLineStyle keeps the value MakeCell gave it
// unless a test sets it separately.
void SetBorder(CAutoBorder& border, CLineStyleName style, int color = 0, int weight = 0) {
  border.m_lineStyleName = style;
  border.m_color = color;
  border.m_weight = weight;
}

// Installs a colour table where every entry is (0,0,200) except five, so each case below knows
// exactly which entries compete for the nearest match.
class ColorIndex : public MstnSession {
 protected:
  void SetUp() override {
    MstnSession::SetUp();
    DgnColorTable table;
    for (auto& entry : table) entry = RgbColorDef{0, 0, 200};
    table[3] = RgbColorDef{255, 0, 0};
    table[5] = RgbColorDef{100, 100, 100};
    table[7] = RgbColorDef{130, 128, 128};
    table[9] = RgbColorDef{156, 156, 156};
    table[11] = RgbColorDef{255, 0, 0};
    Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile()->SetOwnColorTable(table);
  }
};

// Grey 0x808080 is 28 per channel from both entry 5 and entry 9, and only 2 to 3 from entry 7.
// Entry 7's channels are not all equal, so it is skipped and the tie between 5 and 9 goes to 5.
// Entries 3 and 11 hold the same colour, and the lower one wins. In 0x9C9C9D the channels differ,
// so the exact grey at 9 is passed over for 7.
TEST_F(ColorIndex, FindsTheFirstNearestEntryOfTheSameKind) {
  struct Case {
    const char* name;
    int rgb;
    unsigned expected;
  } cases[] = {
      {"black without reading the table", 0x000000, 0},
      {"white without reading the table", 0xFFFFFF, 255},
      {"grey takes the nearest grey, not the nearer colour, lower of a tie", 0x808080, 5},
      {"colour takes the lower of two equal entries", 0x0A0AFA, 3},
      {"colour skips grey entries", 0x9C9C9D, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearestColorIndex(c.rgb), c.expected);
    // The same answers are expected while a NearestColorCache is alive, for a first lookup and a
    // repeated one.
    const NearestColorCache cache;
    EXPECT_EQ(NearestColorIndex(c.rgb), c.expected);
    EXPECT_EQ(NearestColorIndex(c.rgb), c.expected);
  }
}

class Pipeline : public DrawTest {
 protected:
  std::vector<DPoint3d> Outline(const MSElementDescr& shape) const { return shape.points; }
};

// GetOrCreateLevel is expected to return 1 when it creates each level and to fill in its id. The
// text and border level names and ids are then switched on one at a time.
TEST_F(Pipeline, LevelsFollowTheLevelOptions) {
  LevelId text = 0, bold = 0, italic = 0, border = 0, medium = 0;
  auto create = [](const wchar_t* name) {
    LevelId id = 0;
    EXPECT_EQ(GetOrCreateLevel(id, name), 1);
    return id;
  };
  text = create(L"Text"), bold = create(L"Bold"), italic = create(L"Italic");
  border = create(L"Border"), medium = create(L"Medium");
  const LevelId active = GetActiveLevelId();
  TessarineSetup& s = Options();
  s.TextLevel = L"Text", s.TextLevelId = text;
  s.BoldTextLevel = L"Bold", s.BoldTextLevelId = bold;
  s.ItalicTextLevel = L"Italic", s.ItalicTextLevelId = italic;
  s.TextOnOneLevel = 0;
  // The arguments (0,0), (1,1) and (0,1) give the text, bold and italic levels. When both flags
  // are set, the bold level wins.
  EXPECT_EQ(GetTextLevel(0, 0), text);
  EXPECT_EQ(GetTextLevel(1, 1), bold);
  EXPECT_EQ(GetTextLevel(0, 1), italic);
  // The bold id is still stored, but with its name cleared the bold text falls back to the active
  // level.
  s.BoldTextLevel.clear();
  EXPECT_EQ(GetTextLevel(1, 0), active);
  // With TextOnOneLevel set, bold text goes to the plain text level regardless of the bold name.
  s.TextOnOneLevel = 1;
  EXPECT_EQ(GetTextLevel(1, 1), text);

  s.BorderLevel = L"Border", s.BorderLevelId = border;
  s.MediumBorderLevel = L"Medium", s.MediumBorderLevelId = medium;
  s.BorderOnOneLevel = 0;
  // Line style -4138 maps to the medium level, 2 to the plain border level, and 4 to the active
  // level. BorderOnOneLevel then sends -4138 to the plain border level too.
  EXPECT_EQ(GetLineLevel(-4138), medium);
  EXPECT_EQ(GetLineLevel(4), active);
  EXPECT_EQ(GetLineLevel(2), border);
  s.BorderOnOneLevel = 1;
  EXPECT_EQ(GetLineLevel(-4138), border);
}

// Each case draws a fill, a pattern and a line shape. The first two children take the pattern
// level and the third the shape level, or all three take the active level when the names are
// empty.
TEST_F(Pipeline, FillsHatchesAndShapesTakeTheirLevelOnlyWhenNamed) {
  LevelId pattern = 0, shapes = 0;
  ASSERT_EQ(GetOrCreateLevel(pattern, L"Pattern"), 1);
  ASSERT_EQ(GetOrCreateLevel(shapes, L"Shapes"), 1);
  const LevelId active = GetActiveLevelId();
  ASSERT_NE(pattern, active);
  // A stored id without its name is not used: the id may belong to another design file.
  struct Case {
    const wchar_t* name;
    LevelId patternLevel, shapeLevel;
  } cases[] = {{L"named", pattern, shapes}, {L"", active, active}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCell();
    // Clearing the table and starting a fresh cell keeps the three-children count and child
    // indices per case.
    m_table->Reset();
    AddGrid(1, 1, 10, 5);
    TessarineSetup& s = Options();
    s.PatternLevel = *c.name ? L"Pattern" : L"", s.PatternLevelId = pattern;
    s.AutoShapeLevel = *c.name ? L"Shapes" : L"", s.AutoShapeLevelId = shapes;
    At(0, 0).GetInterior()->SetColor(6, kYellow);
    At(0, 0).GetInterior()->SetExcelPattern(11, 0);
    ASSERT_EQ(DrawCellFill(At(0, 0), m_cell), 1);
    ASSERT_EQ(DrawCellPattern(At(0, 0), m_cell), 1);
    CLineShape line(0, 0, Uors(10), 0, 0, false, false);
    ASSERT_EQ(line.Draw(m_cell), 1);
    ASSERT_EQ(Children().size(), 3u);
    EXPECT_EQ(Children()[0]->symbology.level, c.patternLevel);
    EXPECT_EQ(Children()[1]->symbology.level, c.patternLevel);
    EXPECT_EQ(Children()[2]->symbology.level, c.shapeLevel);
  }
}

// In a 2x2 merge where every cell carries the merge area and fill, only the cell at (0,0) returns
// 1. Its single shape spans the merge size, not its own 10x5, so point 2 lands at (20, -10) in
// uors, with y growing downward as negative.
TEST_F(Pipeline, AMergedAreaIsFilledOnceByItsTopLeftCell) {
  AddGrid(2, 2, 10, 5);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      At(i, j).SetMergeArea(L"$A$1:$B$2");
      At(i, j).SetMergeWidth(Uors(20));
      At(i, j).SetMergeHeight(Uors(10));
      At(i, j).GetInterior()->SetColor(6, kYellow);
    }
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(DrawCellFill(At(i, j), m_cell), i == 0 && j == 0 ? 1 : 0);
  ASSERT_EQ(Children().size(), 1u);
  const MSElementDescr& fill = *Children()[0];
  EXPECT_EQ(fill.type, SHAPE_ELM);
  ASSERT_TRUE(fill.fillColor.has_value());
  EXPECT_EQ(*fill.fillColor, NearestColorIndex(kYellow));
  EXPECT_EQ(fill.points[2], DPoint3d::From(Uors(20), Uors(-10)));
}

// A fill colour alone draws nothing, either with the colour index left at its default or set to
// xlColorIndexAutomatic. A pattern set without a colour still draws.
TEST_F(Pipeline, FillsNeedARealColourIndex) {
  AddGrid(1, 3, 10, 5);
  At(0, 0).GetInterior()->m_fillColor = kYellow;
  At(0, 0).GetInterior()->m_colorIndex = xlColorIndexAutomatic;
  At(0, 1).GetInterior()->m_fillColor = kYellow;
  At(0, 2).GetInterior()->SetExcelPattern(11, 0);
  EXPECT_EQ(DrawCellFill(At(0, 0), m_cell), 0);
  EXPECT_EQ(DrawCellFill(At(0, 1), m_cell), 0);
  EXPECT_EQ(DrawCellPattern(At(0, 2), m_cell), 1);
}

// The add-in sends a cell of a hidden row or column at 0, 0 with no width or no height and a
// zeroed interior (colour index 0); the sheet shows nothing of it.
TEST_F(Pipeline, ACellWithoutWidthOrHeightDrawsNothing) {
  struct Case {
    const char* name;
    double width, height;
  } cases[] = {{"hidden column", 0, 5}, {"hidden row", 10, 0}, {"both", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCell();
    m_table->Reset();
    AddGrid(1, 1, c.width, c.height);
    CAutoCell& cell = At(0, 0);
    cell.GetInterior()->SetColor(0, 0);
    cell.GetInterior()->SetExcelPattern(11, 0);
    SetBorder(cell.GetBorders()->m_diagonalDown, CLineStyleName::kContinuous);
    SetBorder(cell.GetBorders()->m_diagonalUp, CLineStyleName::kContinuous);
    EXPECT_EQ(DrawCellFill(cell, m_cell), 0);
    EXPECT_EQ(DrawCellPattern(cell, m_cell), 0);
    EXPECT_EQ(DrawDiagonalDown(cell, m_cell), 0);
    EXPECT_EQ(DrawDiagonalUp(cell, m_cell), 0);
    // Fill, pattern and both diagonals each return 0 and add no child when width or height is 0.
    EXPECT_TRUE(Children().empty());
  }
  // The head of a merge area that the sheet hides has no merge size either.
  NewCell();
  m_table->Reset();
  AddGrid(1, 2, 10, 5);
  At(0, 0).SetMergeArea(L"$A$1:$B$1");
  At(0, 0).SetMergeWidth(0);
  At(0, 0).SetMergeHeight(0);
  At(0, 0).GetInterior()->SetColor(0, 0);
  EXPECT_EQ(DrawCellFill(At(0, 0), m_cell), 0);
  EXPECT_TRUE(Children().empty());
}

// With double top and right borders, the fill and pattern outlines move out by half the
// double-line spacing on those two sides only. The top is raised to +half, the right moves to 10
// uors + half, and the left and bottom stay at 0 and -5 uors.
TEST_F(Pipeline, DoubleEdgesMoveTheOutlineOutward) {
  AddGrid(1, 1, 10, 5);
  const double half = Options().DoubleLineSpacing / 2;
  SetBorder(At(0, 0).GetBorders()->m_top, CLineStyleName::kDouble);
  SetBorder(At(0, 0).GetBorders()->m_right, CLineStyleName::kDouble);
  At(0, 0).GetInterior()->SetColor(6, kYellow);
  At(0, 0).GetInterior()->SetExcelPattern(11, 0);
  ASSERT_EQ(DrawCellFill(At(0, 0), m_cell), 1);
  ASSERT_EQ(DrawCellPattern(At(0, 0), m_cell), 1);
  // Fill and pattern are expected to share the exact same closed five-point outline.
  const std::vector<DPoint3d> expected{DPoint3d::From(0, half), DPoint3d::From(Uors(10) + half, half),
                                       DPoint3d::From(Uors(10) + half, Uors(-5)), DPoint3d::From(0, Uors(-5)),
                                       DPoint3d::From(0, half)};
  EXPECT_EQ(Children()[0]->points, expected);
  EXPECT_EQ(Children()[1]->points, expected);
}

// For each Excel pattern code, the hatch element is expected to have no solid fill and a pattern
// with a set number of lines. Its modifiers and annotation scale are the same for every code, and
// its colour is NearestColorIndex of the pattern colour. Only code -4124 keeps an identity
// rotation.
TEST_F(Pipeline, HatchesHaveTheirFixedGeometry) {
  struct Case {
    int excelPattern;
    size_t lines;
    bool turns;
  } cases[] = {{-4124, 1, false}, {11, 1, true}, {-4121, 3, true}, {16, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.excelPattern);
    NewCell();
    m_table->Reset();
    AddGrid(1, 1, 10, 5);
    At(0, 0).GetInterior()->SetExcelPattern(c.excelPattern, 0xFF0000);
    At(0, 0).GetInterior()->m_hatchAngle = 1.0;  // a spacing or angle the hatch may ignore
    ASSERT_EQ(DrawCellPattern(At(0, 0), m_cell), 1);
    const MSElementDescr& shape = *Children()[0];
    // The element's own symbology colour is 255 for every code; only the pattern parameters carry
    // the interior's pattern colour.
    EXPECT_EQ(shape.symbology.color, 255u);
    EXPECT_FALSE(shape.fillColor.has_value());
    ASSERT_TRUE(shape.pattern.has_value());
    EXPECT_EQ(shape.pattern->lines.size(), c.lines);
    EXPECT_EQ(shape.pattern->params.modifiers, 0x605A00u);
    EXPECT_EQ(shape.pattern->params.annotationScale, 20.0);
    EXPECT_EQ(shape.pattern->params.color, NearestColorIndex(0xFF0000));
    EXPECT_EQ(shape.pattern->params.rMatrix.IsIdentity(), !c.turns);
  }
}

// With all four sides double, the down diagonal is shortened by s/2 in x and y at both ends,
// running from (s/2, -s/2) to (20 uors - s/2, -10 uors + s/2).
TEST_F(Pipeline, DiagonalsStopAtDoubleBordersAndTakeTheirColourOption) {
  AddGrid(1, 1, 20, 10);
  CAutoCell& cell = At(0, 0);
  const double s = Options().DoubleLineSpacing;
  for (CAutoBorder* b : {&cell.GetBorders()->m_top, &cell.GetBorders()->m_bottom, &cell.GetBorders()->m_left,
                         &cell.GetBorders()->m_right})
    SetBorder(*b, CLineStyleName::kDouble);
  SetBorder(cell.GetBorders()->m_diagonalDown, CLineStyleName::kContinuous, 0x0000FF, 2);
  Options().LineClrOpt = 2;
  Options().ThinColorIndex = 300;
  // The up diagonal still has the line style none from MakeCell, so it returns 0.
  ASSERT_EQ(DrawDiagonalDown(cell, m_cell), 1);
  EXPECT_EQ(DrawDiagonalUp(cell, m_cell), 0);
  const MSElementDescr& line = *Children()[0];
  EXPECT_EQ(line.points[0], DPoint3d::From(s / 2, -s / 2));
  EXPECT_EQ(line.points[1], DPoint3d::From(Uors(20) - s / 2, Uors(-10) + s / 2));
  // With LineClrOpt 2, the diagonal's colour becomes COLOR_BYLEVEL even though the border and
  // ThinColorIndex both give a colour. The border's weight 2 is kept.
  EXPECT_EQ(line.symbology.color, COLOR_BYLEVEL);
  EXPECT_EQ(line.symbology.weight, 2u);
}

// DrawTable is expected to emit one layer at a time: all fills, then each cell's pattern and
// diagonal in cell order, then texts, then the joined borders, then shapes, then free texts. So
// cell 0's diagonal (index 2) comes before cell 1's pattern (index 3).
TEST_F(Pipeline, ChildrenComeInLayers) {
  AddGrid(1, 2, 10, 5);
  for (int j = 0; j < 2; ++j) {
    At(0, j).GetInterior()->SetColor(6, kYellow);
    At(0, j).SetText(L"t");
    SetBorder(At(0, j).GetBorders()->m_top, CLineStyleName::kContinuous);
    // The top sides need an Excel line style other than MakeCell's -4142 before the two 10-wide
    // edges are joined into the single line at index 6.
    At(0, j).GetBorders()->m_top.m_excelLineStyle = 1;
  }
  SetBorder(At(0, 0).GetBorders()->m_diagonalUp, CLineStyleName::kContinuous);
  At(0, 1).GetInterior()->SetExcelPattern(11, 0);
  m_table->m_shapes.push_back(std::make_unique<CLineShape>(0, 0, Uors(5), Uors(5), 0, false, false));
  CAutoCell freeText = MakeCell(0, 0, 0, 20, 20, 10, L"shape text");
  m_table->m_freeTextCells.push_back(freeText);
  ASSERT_EQ(DrawTable(*m_table, m_cell, nullptr), 1);
  std::vector<int> types;
  for (const auto& child : Children()) types.push_back(child->type);
  // fills, pattern and diagonal, texts, the joined top border, the line, the free text.
  EXPECT_EQ(types, (std::vector<int>{SHAPE_ELM, SHAPE_ELM, LINE_ELM, SHAPE_ELM, TEXT_ELM, TEXT_ELM, LINE_ELM,
                                     LINE_ELM, TEXT_ELM}));
  EXPECT_TRUE(Children()[3]->pattern.has_value());
}

// The cell yields a fill, a down diagonal, a text, a left border and a free text, which makes 5
// children under the full mask. Clearing 0x01 drops two of them, clearing 0x02 or 0x08 drops one,
// and a zero mask leaves one.
TEST_F(Pipeline, TheImportMaskLeavesOutWhatItDoesNotName) {
  struct Case {
    int mask;
    size_t children;
  } cases[] = {{0xFF, 5}, {0xFF & ~0x01, 3}, {0xFF & ~0x02, 4}, {0xFF & ~0x08, 4}, {0x00, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    NewCell();
    m_table->Reset();
    Options().ImportObj = c.mask;
    AddGrid(1, 1, 10, 5);
    At(0, 0).GetInterior()->SetColor(6, kYellow);
    At(0, 0).SetText(L"t");
    SetBorder(At(0, 0).GetBorders()->m_left, CLineStyleName::kContinuous);
    SetBorder(At(0, 0).GetBorders()->m_diagonalDown, CLineStyleName::kContinuous);
    m_table->m_freeTextCells.push_back(MakeCell(0, 0, 0, 20, 20, 10, L"shape text"));
    ASSERT_EQ(DrawTable(*m_table, m_cell, nullptr), 1);
    EXPECT_EQ(Children().size(), c.children);
  }
}

// Only transcript lines that mention a completion bar are kept, and only the text after their
// first ": ". Every bar that is opened must also be closed, and the last one closed is the
// border-drawing bar.
TEST_F(Pipeline, ProgressShowsInCompletionBarsThatAreClosed) {
  AddGrid(2, 2, 10, 5);
  standin::TranscriptClear();
  ASSERT_EQ(DrawTable(*m_table, m_cell, nullptr), 1);
  std::vector<std::wstring> bars;
  for (const auto& line : standin::TranscriptLines())
    if (line.find(L"completion bar") != std::wstring::npos) bars.push_back(line.substr(line.find(L": ") + 2));
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.front(), L"open: Drawing the contents:");
  EXPECT_NE(std::find(bars.begin(), bars.end(), L"Drawing the contents: 91%"), bars.end());
  EXPECT_NE(std::find(bars.begin(), bars.end(), L"open: Parsing the borders:"), bars.end());
  EXPECT_EQ(bars.back(), L"close: Drawing the borders:");
  EXPECT_EQ(
      std::count_if(bars.begin(), bars.end(), [](const std::wstring& b) { return b.rfind(L"open", 0) == 0; }),
      std::count_if(bars.begin(), bars.end(),
                    [](const std::wstring& b) { return b.rfind(L"close", 0) == 0; }));
}

// A table with no rows or shapes returns 0 and leaves the cell with no children.
TEST_F(Pipeline, AnEmptyTableDrawsNothing) {
  EXPECT_EQ(DrawTable(*m_table, m_cell, nullptr), 0);
  EXPECT_TRUE(Children().empty());
}

// Each length of the size lists lies within the drawing; the sum of 93 of them does not, and the
// border joiner would count its edges past a 64-bit integer.
TEST_F(Pipeline, ATableWhoseEdgesReachBeyondTheDrawingIsRefusedWhole) {
  struct Case {
    int rows, columns;
    const wchar_t* widths;
    const wchar_t* heights;
    std::int32_t drawn;
  } cases[] = {
      {1, 93, L"1e7", L"", 0},
      {93, 1, L"", L"1e7", 0},
      {1, 93, L"1e5", L"", 1},
      {93, 1, L"", L"1e5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " " << c.widths << c.heights);
    // The setup lives inside the table, so after replacing m_table the current setup must be
    // pointed at the new one before drawing.
    m_table = std::make_unique<CTessarine>();
    SetCurrentSetup(&m_table->m_setup);
    NewCell();
    AddGrid(c.rows, c.columns, 10, 5);
    for (CTessarineRow& row : m_table->m_rows)
      for (CAutoCell& cell : row.m_cells) {
        SetBorder(cell.GetBorders()->m_top, CLineStyleName::kContinuous);
        SetBorder(cell.GetBorders()->m_left, CLineStyleName::kContinuous);
      }
    // CellScaleOpt 2 makes the sizes come from the ColumnWidths and RowHeights lists, repeated
    // across all 93 columns or rows, instead of from the cells' own sizes.
    Options().CellScaleOpt = 2;
    Options().ColumnWidths = c.widths;
    Options().RowHeights = c.heights;
    standin::TranscriptClear();
    EXPECT_EQ(DrawTable(*m_table, m_cell, nullptr), c.drawn);
    // A refused table also leaves m_cell invalid and writes the refusal to the transcript. A drawn
    // one leaves m_cell valid and writes nothing of the kind.
    EXPECT_EQ(m_cell.IsValid(), c.drawn == 1);
    EXPECT_EQ(TranscriptMentions(L"The table was refused (its place or size lies beyond the drawing)"),
              c.drawn == 0);
  }
}

// Passing an origin places the cell in the model, which gives it a nonzero element id. Its
// children are scaled by CellDrawingUnits and turned by RotationMatrix about that origin.
TEST_F(Pipeline, PlacingAppliesOriginRotationAndScale) {
  AddGrid(1, 1, 10, 5);
  SetBorder(At(0, 0).GetBorders()->m_top, CLineStyleName::kContinuous);
  Options().CellDrawingUnits = 2;
  m_table->m_scale = Bentley::DVec3d::From(1, 3, 1);
  Options().RotationMatrix = Bentley::RotMatrix::FromAxisAndRotationAngle(2, kPi / 2);
  const DPoint3d origin = DPoint3d::From(Uors(100), Uors(50));
  ASSERT_EQ(DrawTable(*m_table, m_cell, &origin), 1);
  EXPECT_NE(m_cell.GetElementId(), 0u);
  const MSElementDescr& top = *Children()[0];
  // (10, 0) scaled by 2, then turned a quarter about the origin.
  EXPECT_NEAR(top.points[1].x, Uors(100), 1e-6);
  EXPECT_NEAR(top.points[1].y, Uors(70), 1e-6);

  // The top border's end (10, 0) becomes (20, 0) when scaled by 2, (0, 20) after the quarter turn,
  // and (100, 70) once the origin is added. Read back, the y scale is 6, which is m_scale.y 3
  // times the drawing units 2, and form3d[1][0] is 1 for the quarter turn about axis 2.
  CTessarine readBack;
  EXPECT_TRUE(ReadCellPlacement(m_cell, readBack));
  EXPECT_NEAR(readBack.m_origin.x, Uors(100), 1e-6);
  EXPECT_NEAR(readBack.m_scale.y, 6, 1e-9);
  EXPECT_NEAR(readBack.m_setup.RotationMatrix.form3d[1][0], 1, 1e-9);
}

// ReadCellPlacement returns false for a line element and leaves the table's m_scale as it was.
TEST_F(Pipeline, ReadCellPlacementRefusesOtherElements) {
  EditElementHandle line;
  ASSERT_EQ(LineHandler::CreateLineElement(line, nullptr,
                                           Bentley::DSegment3d::From(DPoint3d{}, DPoint3d::From(1, 1)), false,
                                           *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP()),
            Bentley::SUCCESS);
  m_table->m_scale = Bentley::DVec3d::From(2, 2, 2);
  EXPECT_FALSE(ReadCellPlacement(line, *m_table));
  EXPECT_EQ(m_table->m_scale, Bentley::DVec3d::From(2, 2, 2));
}

class Rasters : public Pipeline {
 protected:
  // Writes a minimal 4x4 SVG under SimHome and returns its path, so each CPictureShape has a real
  // file to attach.
  std::wstring Picture(const char* name) {
    const auto path = SimHome() / name;
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    return path.wstring();
  }
};

// Raster names are the cell id and the counter in upper-case hex, joined by '_'.
TEST_F(Rasters, NamesCarryTheCellIdAndTheProcessCounter) {
  EXPECT_EQ(FormatRasterName(0x1A2B, 0), L"1A2B_0");
  EXPECT_EQ(FormatRasterName(0xFFFFFFFFFFull, 0x1F), L"FFFFFFFFFF_1F");

  // Two tables of two pictures each should take four consecutive counter values, starting from the
  // one read here.
  const std::uint32_t first = g_rasterNameCounter;
  for (int table = 0; table < 2; ++table) {
    NewCell();
    m_table->Reset();
    m_table->m_shapes.push_back(
        std::make_unique<CPictureShape>(0, 0, Uors(10), Uors(10), 0, Picture("a.svg"), 13));
    m_table->m_shapes.push_back(
        std::make_unique<CPictureShape>(0, 0, Uors(10), Uors(10), 0, Picture("b.svg"), 3));
    const DPoint3d origin{};
    // A table of drawing objects only is still placed.
    ASSERT_EQ(DrawTable(*m_table, m_cell, &origin), 1);
  }
  const auto& rasters = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetRasters();
  ASSERT_EQ(rasters.size(), 4u);
  for (std::uint32_t k = 0; k < 4; ++k) {
    const std::wstring& name = rasters[k].logicalName;
    // FormatRasterName(0, n) starts with "0_", so substr(2) leaves only the counter part to
    // compare with the text after the underscore.
    EXPECT_EQ(name.substr(name.find(L'_') + 1), FormatRasterName(0, first + k).substr(2));
  }
  EXPECT_EQ(g_rasterNameCounter, first + 4);
}

// A table that replaces a placed one holds no element of its own when the import mask leaves out
// everything its cells draw; it is placed all the same when a picture or chart of it is attached
// beside it, and refused, with nothing placed, when nothing would be.
TEST_F(Rasters, AReplacementOfPicturesOnlyIsPlacedWhenAPictureIsAttached) {
  struct Case {
    const char* what;
    std::int32_t importMask;
    std::int32_t kind;  // 13 a picture, 3 a chart
    bool fileThere;
    double width;
    bool placed;
  } cases[] = {
      {"picture", 0x30, 13, true, 10, true},           {"chart", 0x40, 3, true, 10, true},
      {"picture left out", 0x50, 13, true, 10, false}, {"chart left out", 0x30, 3, true, 10, false},
      {"missing file", 0x30, 13, false, 10, false},    {"no width", 0x30, 13, true, 0, false},
  };
  auto* model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_table = std::make_unique<CTessarine>();
    SetCurrentSetup(&m_table->m_setup);
    NewCell();
    AddGrid(1, 1, 10, 5);
    At(0, 0).SetText(L"not drawn");
    Options().ImportObj = c.importMask;
    // From the cases, a picture is placed under mask 0x30 but not 0x50, and a chart under 0x40 but
    // not 0x30. A missing file or zero width refuses the table too, adding no element and no
    // raster.
    const std::wstring path = c.fileThere ? Picture("d.svg") : (SimHome() / "nowhere.svg").wstring();
    m_table->m_shapes.push_back(
        std::make_unique<CPictureShape>(0, 0, Uors(c.width), Uors(10), 0, path, c.kind));
    const std::size_t elements = model->GetElements().size();
    const std::size_t rasters = model->GetRasters().size();
    // The placed table adds exactly one element and one raster to the model while m_cell itself
    // gets no children.
    EXPECT_EQ(DrawReplacementTable(*m_table, m_cell), c.placed ? 1 : 0);
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(model->GetElements().size(), elements + (c.placed ? 1 : 0));
    EXPECT_EQ(model->GetRasters().size(), rasters + (c.placed ? 1 : 0));
  }
}

// A default EditElementHandle cannot be added, so DrawTable returns 0. It attaches no raster,
// leaves the name counter unchanged and writes "Failed to add the table" to the transcript.
TEST_F(Rasters, ACellThatCannotBeAddedIsReportedAndGetsNoRasters) {
  AddGrid(1, 1, 10, 5);
  m_table->m_shapes.push_back(
      std::make_unique<CPictureShape>(0, 0, Uors(10), Uors(10), 0, Picture("c.svg"), 13));
  const std::uint32_t counter = g_rasterNameCounter;
  EditElementHandle invalid;
  standin::TranscriptClear();
  const DPoint3d origin{};
  EXPECT_EQ(DrawTable(*m_table, invalid, &origin), 0);
  EXPECT_TRUE(Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetRasters().empty());
  EXPECT_EQ(g_rasterNameCounter, counter);
  bool reported = false;
  for (const auto& line : standin::TranscriptLines())
    reported |= line.find(L"Failed to add the table") != std::wstring::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace tessarine::test
