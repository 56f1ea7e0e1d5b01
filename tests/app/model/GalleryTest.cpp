// The gallery: small tables drawn, placed and rendered to build/gallery so that a person can look
// at them. Each test also checks what matters in its drawing.

#include "DrawFixture.h"
#include "GalleryWriter.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/fonts/FontLookup.h"
#include "app/model/shapes/ArrowShape.h"
#include "app/model/shapes/LineShape.h"
#include "app/model/shapes/OvalShape.h"
#include "app/model/shapes/PictureShape.h"
#include "app/model/shapes/PolygonShape.h"
#include "support/FreshSimHome.h"

#include <DgnPlatform/DgnModel.h>
#include <DgnPlatform/ElementRef.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tessarine::test {
namespace {

using Bentley::DPoint3d;

constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF, kGrey = 0xC0C0C0;

void SetBorder(CAutoBorder& border, int excelStyle, int excelWeight, int color = 0) {
  border.m_excelLineStyle = excelStyle;
  border.m_excelWeight = excelWeight;
  border.m_color = color;
  border.ConvertExcelStyle();
}

void Box(CAutoCell& cell, int excelStyle = 1, int excelWeight = 2) {
  CAutoBorders& b = *cell.GetBorders();
  for (CAutoBorder* border : {&b.m_top, &b.m_bottom, &b.m_left, &b.m_right})
    SetBorder(*border, excelStyle, excelWeight);
}

class Gallery : public DrawTest {
 protected:
  // Draws the table at the origin and renders it.
  void DrawAndSave(const std::string& name, const std::string& caption) {
    const Bentley::DPoint3d origin{};
    ASSERT_EQ(DrawTable(*m_table, m_cell, &origin), 1);
    std::wstring error;
    ASSERT_TRUE(SaveGalleryPicture(name, caption, error)) << std::string(error.begin(), error.end());
  }
  // The children of the cell that was placed.
  const std::vector<std::unique_ptr<MSElementDescr>>& Placed() const {
    return m_cell.GetElementDescrCP()->children.Get();
  }
  int Count(int type) const {
    int n = 0;
    for (const auto& child : Placed()) n += child->type == type ? 1 : 0;
    return n;
  }
  // A point of the table (master units, y downward from the top) where the placed cell has it.
  DPoint3d Spot(double x, double top) { return DPoint3d::From(Scaled(x), -Scaled(top)); }
  double Scaled(double masterUnits) { return Uors(masterUnits) * Options().GetScaleFactor(); }
  // The corners of the closed outline of a placed shape, against those of a box.
  void ExpectBox(const MSElementDescr& shape, double left, double top, double width, double height) {
    ASSERT_EQ(shape.points.size(), 5u);
    const DPoint3d corners[] = {Spot(left, top), Spot(left + width, top), Spot(left + width, top + height),
                                Spot(left, top + height), Spot(left, top)};
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_NEAR(shape.points[k].x, corners[k].x, 1e-6) << k;
      EXPECT_NEAR(shape.points[k].y, corners[k].y, 1e-6) << k;
    }
  }
  void ExpectLine(const MSElementDescr& line, const DPoint3d& start, const DPoint3d& end) {
    ASSERT_EQ(line.type, Bentley::DgnPlatform::LINE_ELM);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_NEAR(line.points[0].x, start.x, 1e-6);
    EXPECT_NEAR(line.points[0].y, start.y, 1e-6);
    EXPECT_NEAR(line.points[1].x, end.x, 1e-6);
    EXPECT_NEAR(line.points[1].y, end.y, 1e-6);
  }
  // Whether a placed line runs from `a` to `b`, either way.
  bool HasLine(const DPoint3d& a, const DPoint3d& b) {
    auto near = [](const DPoint3d& p, const DPoint3d& q) {
      return std::abs(p.x - q.x) < 1e-6 && std::abs(p.y - q.y) < 1e-6;
    };
    for (const auto* line : ChildrenOfType(Bentley::DgnPlatform::LINE_ELM))
      if ((near(line->points[0], a) && near(line->points[1], b)) ||
          (near(line->points[0], b) && near(line->points[1], a)))
        return true;
    return false;
  }
  // The x of a placed text's origin in master units of the table.
  static double TextX(const MSElementDescr& text) { return Mu(text.textBlock->GetUserOrigin().x); }
};

TEST_F(Gallery, AlignmentsAndIndent) {
  const int horizontal[] = {-4131, -4108, -4152};
  const int vertical[] = {-4160, -4108, -4107};
  const wchar_t* names[3][3] = {{L"left top", L"centre top", L"right top"},
                                {L"left middle", L"centre middle", L"right middle"},
                                {L"left bottom", L"centre bottom", L"right bottom"}};
  for (int i = 0; i < 4; ++i) {
    CTessarineRow row;
    for (int j = 0; j < 3; ++j) {
      CAutoCell cell = MakeCell(i + 1, j + 1, j * 90.0, i * 36.0, 90, 36, i < 3 ? names[i][j] : L"indent 2");
      cell.SetHorizontalAlignment(horizontal[j]);
      cell.SetVerticalAlignment(i < 3 ? vertical[i] : -4108);
      if (i == 3) cell.SetIndent(j == 1 ? 0 : 2);
      Box(cell);
      row.m_cells.push_back(cell);
    }
    m_table->m_rows.push_back(std::move(row));
  }
  DrawAndSave(
      "alignments",
      "Every horizontal and vertical alignment; the last row is indented by 2 levels left and right.");
  EXPECT_EQ(Count(Bentley::DgnPlatform::TEXT_ELM), 12);
  // Texts first, then the borders: a 3 x 4 grid of joined lines.
  EXPECT_EQ(Placed().front()->type, Bentley::DgnPlatform::TEXT_ELM);
  EXPECT_EQ(Count(Bentley::DgnPlatform::LINE_ELM), 4 + 5);
  // The indented texts of the last row start two indents in from the left and end two in from
  // the right.
  const double left = Options().LeftMargin, indent = Options().IndentWidth;
  EXPECT_DOUBLE_EQ(Placed()[9]->textBlock->GetUserOrigin().x, left + 2 * indent);
  EXPECT_DOUBLE_EQ(Placed()[10]->textBlock->GetUserOrigin().x, Uors(135));
  EXPECT_DOUBLE_EQ(Placed()[11]->textBlock->GetUserOrigin().x, Uors(270) - left - 2 * indent);
}

TEST_F(Gallery, TextOrientationAndWrap) {
  CTessarineRow row;
  CAutoCell up = MakeCell(1, 1, 0, 0, 40, 120, L"upward text");
  up.SetOrientation(xlUpward);
  up.SetVerticalAlignment(-4108);
  up.SetHorizontalAlignment(-4108);
  CAutoCell down = MakeCell(1, 2, 40, 0, 40, 120, L"downward text");
  down.SetOrientation(xlDownward);
  down.SetVerticalAlignment(-4160);
  CAutoCell wrap =
      MakeCell(1, 3, 80, 0, 110, 120, L"A long text that wraps over several lines inside its cell");
  wrap.SetWrap(1);
  wrap.SetVerticalAlignment(-4160);
  for (CAutoCell* cell : {&up, &down, &wrap}) {
    Box(*cell);
    row.m_cells.push_back(*cell);
  }
  m_table->m_rows.push_back(std::move(row));
  DrawAndSave("orientation-and-wrap", "Upward text centred, downward text at the top, and wrapped text.");
  ASSERT_EQ(Count(Bentley::DgnPlatform::TEXT_ELM) + Count(Bentley::DgnPlatform::TEXT_NODE_ELM), 3);
  // Texts in cell order: turned a quarter left, a quarter right, and the third wrapped into lines
  // that each fit the cell's width less its margin.
  const auto& upward = *Placed()[0]->textBlock;
  const auto& downward = *Placed()[1]->textBlock;
  const auto& wrapped = *Placed()[2]->textBlock;
  EXPECT_NEAR(upward.GetOrientation().form3d[1][0], 1, 1e-12);
  EXPECT_NEAR(downward.GetOrientation().form3d[1][0], -1, 1e-12);
  EXPECT_DOUBLE_EQ(upward.GetUserOrigin().y, -Uors(60));
  // In Arial at a font width of 10 × 0.69 × 0.9 = 6.21, "A long text that wraps over" advances
  // 24247 of the font's units (102.6 master units, at 6.21 per 1467 units, the height of Arial's
  // capitals), and " several" would take it to 31418 (133): more than the cell's 110.
  const auto layout = wrapped.GetLayout();
  std::vector<std::wstring> lines;
  for (const auto& line : layout.lines) {
    lines.emplace_back();
    for (const auto& piece : line.pieces) lines.back() += piece.text;
    EXPECT_LE(line.width, Uors(110) - Options().LeftMargin);
  }
  EXPECT_EQ(lines,
            (std::vector<std::wstring>{L"A long text that wraps over", L"several lines inside its cell"}));
}

TEST_F(Gallery, CharacterRunsAndFractions) {
  CTessarineRow row;
  CAutoCell runs = MakeCell(1, 1, 0, 0, 220, 30, L"");
  CCharMultiFont& list = runs.GetFont()->m_runs;
  // The runs name the cell's own font, as the add-in sends them.
  const auto arial = static_cast<Bentley::UInt32>(GetFontNumberByName(L"Arial", 2));
  auto add = [&](const wchar_t* text, int end, bool bold, bool italic, bool underline, int script) {
    CCharFont run;
    run.m_text = text;
    run.m_textParams.font = arial;
    run.m_endPosition = end;
    run.m_textParams.exFlags.bold = bold;
    run.m_textParams.flags.slant = italic;
    run.m_textParams.flags.underline = underline;
    run.m_textParams.exFlags.superscript = script == 2;
    run.m_textParams.exFlags.subscript = script == 1;
    list.push_back(run);
  };
  runs.SetText(L"Bold italic under x2 H2O tail");
  add(L"Bold ", 4, true, false, false, 0);
  add(L"italic ", 11, false, true, false, 0);
  add(L"under", 16, false, false, true, 0);
  add(L" x", 18, false, false, false, 0);
  add(L"2", 19, false, false, false, 2);
  add(L" H", 21, false, false, false, 0);
  add(L"2", 22, false, false, false, 1);
  add(L"O", 23, false, false, false, 0);
  CAutoCell fractions = MakeCell(1, 2, 220, 0, 200, 30, L"1/2 inch, 5/8\" or 12/25");
  // Larger text, so that the stacked digits can be read in the picture.
  fractions.GetFont()->m_textHeight = Uors(12);
  for (CAutoCell* cell : {&runs, &fractions}) {
    cell->SetVerticalAlignment(-4108);
    Box(*cell);
    row.m_cells.push_back(*cell);
  }
  m_table->m_rows.push_back(std::move(row));
  DrawAndSave("runs-and-fractions",
              "Character runs in bold, italic, underline, superscript and subscript, with the uncovered tail "
              "drawn in the cell font; stacked fractions.");
  ASSERT_EQ(Count(Bentley::DgnPlatform::TEXT_NODE_ELM), 2);
  const auto& block = *Placed()[0]->textBlock;
  EXPECT_EQ(block.ToString(), L"Bold italic under x2 H2O tail");
  // Each run in its own look, the tail in the cell's.
  struct Look {
    const wchar_t* text;
    bool bold, italic, underline, superscript, subscript;
  } looks[] = {{L"Bold ", true, false, false, false, false}, {L"italic ", false, true, false, false, false},
               {L"under", false, false, true, false, false}, {L" x", false, false, false, false, false},
               {L"2", false, false, false, true, false},     {L" H", false, false, false, false, false},
               {L"2", false, false, false, false, true},     {L"O", false, false, false, false, false},
               {L" tail", false, false, false, false, false}};
  const auto& nodes = block.GetParagraphs().at(0).nodes;
  ASSERT_EQ(nodes.size(), std::size(looks));
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& look = nodes[k].properties;
    EXPECT_EQ(nodes[k].text, looks[k].text);
    EXPECT_EQ(look.IsBold(), looks[k].bold);
    EXPECT_EQ(look.IsItalic(), looks[k].italic);
    EXPECT_EQ(look.IsUnderlined(), looks[k].underline);
    EXPECT_EQ(look.IsSuperScript(), looks[k].superscript);
    EXPECT_EQ(look.IsSubScript(), looks[k].subscript);
  }
  // "1/2", "5/8" and "12/25" are stacked.
  int stacked = 0;
  for (const auto& node : Placed()[1]->textBlock->GetParagraphs().at(0).nodes)
    stacked += node.kind == Bentley::DgnPlatform::TextNodeKind::Fraction ? 1 : 0;
  EXPECT_EQ(stacked, 3);
}

TEST_F(Gallery, MergedAreasFillsAndDiagonals) {
  AddGrid(3, 4, 60, 24);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) Box(At(i, j));
  // B1:C2 merged, filled yellow with both diagonals; A3 filled grey; D1:D3 merged and filled green.
  for (int i = 0; i < 2; ++i)
    for (int j = 1; j < 3; ++j) {
      At(i, j).SetMergeArea(L"$B$1:$C$2");
      At(i, j).SetMergeWidth(Uors(120));
      At(i, j).SetMergeHeight(Uors(48));
      At(i, j).GetInterior()->SetColor(6, kYellow);
    }
  At(0, 1).SetText(L"merged B1:C2");
  At(0, 1).SetHorizontalAlignment(-4108);
  At(0, 1).SetVerticalAlignment(-4108);
  SetBorder(At(0, 1).GetBorders()->m_diagonalDown, 1, 2, kRed);
  SetBorder(At(0, 1).GetBorders()->m_diagonalUp, -4115, -4138, kBlue);
  At(2, 0).GetInterior()->SetColor(15, kGrey);
  At(2, 0).SetText(L"grey");
  for (int i = 0; i < 3; ++i) {
    At(i, 3).SetMergeArea(L"$D$1:$D$3");
    At(i, 3).SetMergeHeight(Uors(72));
    At(i, 3).GetInterior()->SetColor(4, kGreen);
  }
  At(0, 3).SetText(L"D1:D3");
  At(0, 3).SetVerticalAlignment(-4108);
  DrawAndSave("merged-areas",
              "Merged areas with fills and diagonals; inner borders of the areas are not drawn.");
  // The fills in row order, each over its whole area; then the diagonals of B1:C2, up before
  // down, over the area; then the three texts.
  ASSERT_GE(Placed().size(), 8u);
  for (int k = 0; k < 3; ++k) ASSERT_EQ(Placed()[k]->type, Bentley::DgnPlatform::SHAPE_ELM);
  ExpectBox(*Placed()[0], 60, 0, 120, 48);
  ExpectBox(*Placed()[1], 180, 0, 60, 72);
  ExpectBox(*Placed()[2], 0, 48, 60, 24);
  ExpectLine(*Placed()[3], Spot(60, 48), Spot(180, 0));
  ExpectLine(*Placed()[4], Spot(60, 0), Spot(180, 48));
  for (int k = 5; k < 8; ++k) EXPECT_EQ(Placed()[k]->type, Bentley::DgnPlatform::TEXT_ELM);
  EXPECT_EQ(Count(Bentley::DgnPlatform::SHAPE_ELM), 3);
}

// Column B and row 2 hidden, as the add-in sends them: at 0, 0, without width or height, with a
// zeroed interior and no borders.
TEST_F(Gallery, HiddenRowsAndColumns) {
  const wchar_t* names[3] = {L"A", L"B", L"C"};
  double top = 0;
  for (int i = 0; i < 3; ++i) {
    CTessarineRow row;
    double left = 0;
    for (int j = 0; j < 3; ++j) {
      const bool hidden = i == 1 || j == 1;
      const double width = j == 1 ? 0 : 60, height = i == 1 ? 0 : 24;
      const std::wstring text = names[j] + std::to_wstring(i + 1);
      CAutoCell cell = MakeCell(i + 1, j + 1, hidden ? 0 : left, hidden ? 0 : top, width, height,
                                hidden ? L"" : text.c_str());
      if (hidden) {
        cell.GetInterior()->SetColor(0, 0);
      } else {
        Box(cell, 1, j == 0 ? -4138 : 2);
        cell.GetInterior()->SetColor(6, kYellow);
      }
      row.m_cells.push_back(cell);
      left += width;
    }
    m_table->m_rows.push_back(std::move(row));
    top += i == 1 ? 0 : 24;
  }
  DrawAndSave("hidden-rows-and-columns",
              "Column B and row 2 hidden: A1, C1, A3 and C3 side by side, the medium right edge of A "
              "drawn where C begins, nothing at the origin for the hidden cells.");
  EXPECT_EQ(Count(Bentley::DgnPlatform::SHAPE_ELM), 4);
  EXPECT_EQ(Count(Bentley::DgnPlatform::TEXT_ELM), 4);
  // Fills first, one per shown cell; the cells beside the hidden ones meet at their edges.
  ExpectBox(*Placed()[0], 0, 0, 60, 24);
  ExpectBox(*Placed()[1], 60, 0, 60, 24);
  ExpectBox(*Placed()[2], 0, 24, 60, 24);
  ExpectBox(*Placed()[3], 60, 24, 60, 24);
}

TEST_F(Gallery, CenterAcrossSelection) {
  AddGrid(2, 4, 50, 20);
  At(0, 0).SetText(L"centred across A1:C1");
  for (int j = 0; j < 3; ++j) At(0, j).SetHorizontalAlignment(7);
  // B2 is empty and opens no run; C2 has text but no empty cell after it.
  At(1, 1).SetHorizontalAlignment(7);
  At(1, 2).SetText(L"C2");
  At(1, 2).SetHorizontalAlignment(7);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 4; ++j) Box(At(i, j));
  DrawAndSave("center-across-selection",
              "A1 centred across A1:C1 without inner borders; C2 centred in its own cell.");
  const auto texts = ChildrenOfType(Bentley::DgnPlatform::TEXT_ELM);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_DOUBLE_EQ(TextX(*texts[0]), 75);
  EXPECT_DOUBLE_EQ(TextX(*texts[1]), 125);
  // The first row's inner edges at 50 and 100 are not drawn: only x = 0 and 150 and 200 reach
  // into it, the last two as one joined line over both rows.
  int intoFirstRow = 0;
  for (const auto* line : ChildrenOfType(Bentley::DgnPlatform::LINE_ELM)) {
    const bool vertical = std::abs(line->points[0].x - line->points[1].x) < 1e-6;
    const bool reachesFirstRow = std::max(line->points[0].y, line->points[1].y) > Spot(0, 20).y + 1e-6;
    if (vertical && reachesFirstRow) {
      ++intoFirstRow;
      const double x = line->points[0].x;
      EXPECT_TRUE(std::abs(x - Spot(0, 0).x) < 1e-6 || std::abs(x - Spot(150, 0).x) < 1e-6 ||
                  std::abs(x - Spot(200, 0).x) < 1e-6)
          << Mu(x);
    }
  }
  EXPECT_EQ(intoFirstRow, 3);
}

TEST_F(Gallery, BorderStylesAndWeights) {
  const int styles[] = {1, 4, 5, -4118, -4115, -4119};
  const int weights[] = {1, 2, -4138, 4};
  for (int i = 0; i < 4; ++i) {
    CTessarineRow row;
    for (int j = 0; j < 6; ++j) {
      CAutoCell cell = MakeCell(2 * i + 1, 2 * j + 2, 10 + j * 60.0, 10 + i * 40.0, 40, 20);
      if (styles[j] != -4119 || weights[i] != 1) SetBorder(cell.GetBorders()->m_top, styles[j], weights[i]);
      row.m_cells.push_back(cell);
    }
    m_table->m_rows.push_back(std::move(row));
  }
  // Double borders meeting at the corners of a 2 x 2 block, and a conditional-format border that
  // wins the edge it shares with its neighbour.
  CTessarineRow doubles;
  for (int j = 0; j < 2; ++j) {
    CAutoCell cell = MakeCell(9, j + 1, 10 + j * 60.0, 180, 60, 30);
    Box(cell, -4119, -4138);
    doubles.m_cells.push_back(cell);
  }
  CAutoCell winner = MakeCell(9, 3, 130, 180, 60, 30, L"red");
  Box(winner);
  SetBorder(winner.GetBorders()->m_left, 1, 4, kRed);
  winner.GetBorders()->m_left.m_precedence = 1;
  doubles.m_cells.push_back(winner);
  m_table->m_rows.push_back(std::move(doubles));
  DrawAndSave("borders",
              "Top borders: continuous, dash-dot, dash-dot-dot, dot, dash, double (columns) in hairline "
              "(Excel has no hairline double), thin, medium and thick (rows); below, double borders "
              "meeting at corners and a red conditional-format border winning the edge it shares with "
              "a double border.");
  // The top borders stand apart: one line each, two for a double (hairline double left out).
  std::vector<const MSElementDescr*> tops, block;
  for (const auto* line : ChildrenOfType(Bentley::DgnPlatform::LINE_ELM))
    (line->points[0].y > Spot(0, 170).y ? tops : block).push_back(line);
  EXPECT_EQ(tops.size(), 23u + 3u);
  const std::uint32_t lineWeights[] = {0, static_cast<std::uint32_t>(Options().BorderThinWeight),
                                       static_cast<std::uint32_t>(Options().BorderMediumWeight),
                                       static_cast<std::uint32_t>(Options().BorderThickWeight)};
  for (int i = 0; i < 4; ++i) {
    bool found = false;
    for (const auto* line : tops)
      if (std::abs(line->points[0].y - Spot(0, 10 + i * 40.0).y) < 1e-6 &&
          std::abs(line->points[0].x - Spot(10, 0).x) < 1e-6) {
        found = true;
        EXPECT_EQ(line->symbology.weight, lineWeights[i]) << i;
      }
    EXPECT_TRUE(found) << i;
  }
  // The outer lines of the doubles meet at the block's top-left corner, s / 2 outside it.
  const double h = Options().DoubleLineSpacing / 2 * Options().GetScaleFactor();
  ASSERT_GT(h, 0);
  const DPoint3d corner = DPoint3d::From(Spot(10, 180).x - h, Spot(10, 180).y + h);
  int meeting = 0;
  for (const auto* line : block)
    for (const DPoint3d& end : line->points)
      meeting += std::abs(end.x - corner.x) < 1e-6 && std::abs(end.y - corner.y) < 1e-6 ? 1 : 0;
  EXPECT_EQ(meeting, 2);
  // On the edge the double cell shares with the last one only the thick conditional line is drawn.
  std::vector<const MSElementDescr*> shared;
  for (const auto* line : block)
    if (std::abs(line->points[0].x - Spot(130, 0).x) < 3 * h &&
        std::abs(line->points[1].x - line->points[0].x) < 1e-6)
      shared.push_back(line);
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_DOUBLE_EQ(shared[0]->points[0].x, Spot(130, 0).x);
  EXPECT_EQ(shared[0]->symbology.weight, static_cast<std::uint32_t>(Options().BorderThickWeight));
}

TEST_F(Gallery, HatchPatterns) {
  const int patterns[] = {-4124, 11, 12, 14, 13, -4128, -4166, -4162, -4121, 15, 16};
  const wchar_t* names[] = {L"25%", L"lt hz", L"lt vt", L"lt up", L"lt dn", L"hz",
                            L"vt",  L"up",    L"dn",    L"grid",  L"cross"};
  CTessarineRow row;
  for (int j = 0; j < 11; ++j) {
    CAutoCell cell = MakeCell(1, j + 1, j * 60.0, 0, 60, 50, names[j]);
    cell.SetVerticalAlignment(-4160);
    cell.GetInterior()->SetExcelPattern(patterns[j], kBlue);
    Box(cell);
    row.m_cells.push_back(cell);
  }
  m_table->m_rows.push_back(std::move(row));
  DrawAndSave("hatches",
              "Every hatch pattern: DOTS, LINE at four angles, PLAST at four angles, NET and NET turned.");
  // One hatched outline per cell, in cell order: the number of hatch lines tells the pattern, and
  // the orientation its angle (DOTS is never turned).
  const auto shapes = ChildrenOfType(Bentley::DgnPlatform::SHAPE_ELM);
  ASSERT_EQ(shapes.size(), 11u);
  const std::size_t lineCounts[] = {1, 1, 1, 1, 1, 3, 3, 3, 3, 2, 2};
  const double quarter = 1.5707963267949, eighth = 0.78539816339745, sevenEighths = 5.49778714378215;
  const double angles[] = {0, 0, quarter, eighth, sevenEighths, 0, quarter, eighth, sevenEighths, 0, eighth};
  for (std::size_t k = 0; k < 11; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(shapes[k]->pattern.has_value());
    EXPECT_EQ(shapes[k]->pattern->lines.size(), lineCounts[k]);
    const auto& turn = shapes[k]->pattern->params.rMatrix;
    EXPECT_NEAR(turn.form3d[1][0], std::sin(angles[k]), 1e-9);
    EXPECT_NEAR(turn.form3d[0][0], std::cos(angles[k]), 1e-9);
    ExpectBox(*shapes[k], k * 60.0, 0, 60, 50);
  }
}

TEST_F(Gallery, ColumnWidthsRowHeightsAndTextSizes) {
  AddGrid(3, 3, 40, 15);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Box(At(i, j));
      At(i, j).SetText(j == 0 ? L"10 pt" : L"12 pt");
      At(i, j).GetFont()->m_excelSize = j == 0 ? 10 : 12;
    }
  Options().CellScaleOpt = 2;
  Options().ColumnWidths = L"30;80;50";
  Options().RowHeights = L"15;30";
  Options().FontScaleOpt = 2;
  Options().FontSizes = L"10:3*;12:6*4";
  DrawAndSave("sizes",
              "Column widths 30, 80, 50 and row heights 15, 30, 30 from the options; text sizes from "
              "the text size table (10 pt as 3, 12 pt as 6 high and 4 wide).");
  // The third column starts at 30 + 80, the third row at 15 + 30; the grid ends at 160 and 75.
  EXPECT_TRUE(HasLine(Spot(110, 0), Spot(110, 75)));
  EXPECT_TRUE(HasLine(Spot(0, 45), Spot(160, 45)));
  int sixHigh = 0;
  for (const auto* text : ChildrenOfType(Bentley::DgnPlatform::TEXT_ELM))
    sixHigh += std::abs(text->textBlock->GetFirstRunProperties().GetFontSize().y - Scaled(6)) < 1e-6;
  EXPECT_EQ(sixHigh, 6);
}

TEST_F(Gallery, SplitIntoColumns) {
  AddGrid(10, 2, 40, 12);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 2; ++j) {
      Box(At(i, j));
      At(i, j).SetText((std::to_wstring(i + 1) + (j == 0 ? L" a" : L" b")).c_str());
    }
  Options().SplitRowsToColumns = 1;
  Options().FirstColumnCorner = Bentley::DPoint3d::From(0, 0);
  Options().SecondColumnCorner = Bentley::DPoint3d::From(Uors(100), Uors(-40));
  DrawAndSave("split-columns",
              "Ten rows split into side-by-side pieces of three rows, each piece closed at its "
              "bottom.");
  // The fourth row starts the second piece at the second corner's x and the first's top; the
  // first piece is closed below its third row.
  EXPECT_TRUE(HasLine(Spot(100, 0), Spot(100, 36)));
  EXPECT_TRUE(HasLine(Spot(0, 36), Spot(80, 36)));
}

TEST_F(Gallery, DrawingObjects) {
  auto line = [&](double left, double top, int beginStyle, int endStyle) {
    auto shape = std::make_unique<CLineShape>(Uors(left), Uors(top), Uors(60), Uors(0), 0, false, false);
    shape->m_beginArrowheadStyle = beginStyle;
    shape->m_endArrowheadStyle = endStyle;
    shape->m_lineWeight = 1;
    m_table->m_shapes.push_back(std::move(shape));
  };
  for (int style = 1; style <= 6; ++style) line(0, style * 15.0, style == 1 ? 1 : 6 - (style % 5), style);
  // Elbow connectors carrying every arrowhead too: triangle and open, stealth and diamond, oval.
  const int connectorEnds[3][2] = {{2, 3}, {4, 5}, {6, 1}};
  for (int k = 0; k < 3; ++k) {
    auto connector = std::make_unique<CConnectorShape>(Uors(80), Uors(10 + k * 35.0), Uors(60), Uors(25), 0,
                                                       false, false, msoConnectorElbow, 0.5);
    connector->m_beginArrowheadStyle = connectorEnds[k][0];
    connector->m_endArrowheadStyle = connectorEnds[k][1];
    connector->m_lineColor = kBlue;
    if (k == 0) connector->SetDashStyle(4);
    m_table->m_shapes.push_back(std::move(connector));
  }
  const int polygons[] = {1, 5, 6, 7, 10, 33, 34, 35, 36};
  for (int k = 0; k < 9; ++k) {
    auto polygon =
        std::make_unique<CPolygonShape>(12, Uors(160 + (k % 5) * 55.0), Uors(10 + (k / 5) * 50.0), Uors(45),
                                        Uors(35), k == 0 ? 30.0 : 0.0, 0.25, 0.5, polygons[k]);
    polygon->m_fillColor = k % 2 ? kYellow : kGreen;
    polygon->m_lineWeight = 1;
    m_table->m_shapes.push_back(std::move(polygon));
  }
  auto oval = std::make_unique<COvalShape>(Uors(160), Uors(110), Uors(60), Uors(30), 20);
  oval->m_fillColor = kGrey;
  m_table->m_shapes.push_back(std::move(oval));
  auto arc = std::make_unique<CArcShape>(Uors(240), Uors(110), Uors(60), Uors(40), 0, -90, 0, false, false);
  arc->m_lineColor = kRed;
  arc->m_lineWeight = 2;
  m_table->m_shapes.push_back(std::move(arc));
  DrawAndSave("drawing-objects",
              "Lines and elbow connectors (the first dashed) with every arrowhead (none, triangle, open, "
              "stealth, diamond, oval), rectangle turned 30 degrees, rounded rectangle, octagon, "
              "triangle, hexagon, four block arrows, an oval and an arc.");
  // Lines: six lines, three open arrowheads of two strokes each, three legs of each connector
  // and four sides of the rounded rectangle. Shapes: nine filled polygons with their outlines but
  // the rounded rectangle, and the filled arrowheads (triangles, stealths and diamonds: two of
  // each on the lines, one of each on the connectors). Ellipses: three oval arrowheads, the oval's
  // fill and its outline. Arcs: four rounded corners and the arc.
  EXPECT_EQ(Count(Bentley::DgnPlatform::LINE_ELM), 6 + 3 * 2 + 3 * 3 + 4);
  EXPECT_EQ(Count(Bentley::DgnPlatform::SHAPE_ELM), 8 * 2 + 3 * 3);
  EXPECT_EQ(Count(Bentley::DgnPlatform::ELLIPSE_ELM), 3 + 2);
  EXPECT_EQ(Count(Bentley::DgnPlatform::ARC_ELM), 5);
  // The plain line runs over its box; the rectangle's first corner turns 30 degrees about its
  // centre (182.5, 27.5).
  ExpectLine(*Placed()[0], Spot(0, 15), Spot(60, 15));
  const double turn = 30 * 3.14159265358979 / 180;
  const DPoint3d corner = Spot(182.5 - 22.5 * std::cos(turn) - 17.5 * std::sin(turn),
                               27.5 - (-22.5 * std::sin(turn) + 17.5 * std::cos(turn)));
  int turned = 0;
  for (const auto& child : Placed())
    if (child->type == Bentley::DgnPlatform::SHAPE_ELM && std::abs(child->points[0].x - corner.x) < 1e-3 &&
        std::abs(child->points[0].y - corner.y) < 1e-3)
      ++turned;
  EXPECT_EQ(turned, 2);  // its fill and its outline
}

TEST_F(Gallery, PictureAttached) {
  const auto picture = SimHome() / "chart.svg";
  std::ofstream(picture)
      << "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>"
         "<rect width='120' height='80' fill='#eef'/><rect x='10' y='40' width='20' height='35' "
         "fill='#c33'/><rect x='50' y='20' width='20' height='55' fill='#3c3'/><rect x='90' "
         "y='5' width='20' height='70' fill='#33c'/></svg>";
  AddGrid(2, 2, 60, 20);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) Box(At(i, j));
  At(0, 0).SetText(L"chart below");
  m_table->m_shapes.push_back(std::make_unique<CPictureShape>(Uors(10), Uors(45), Uors(100), Uors(60), 0,
                                                              picture.wstring(), msoChart));
  DrawAndSave("picture", "A chart attached as a raster below the table.");
  const auto& rasters = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetRasters();
  ASSERT_EQ(rasters.size(), 1u);
  EXPECT_DOUBLE_EQ(rasters[0].origin.y, Uors(-105));
  EXPECT_DOUBLE_EQ(rasters[0].extent.x, Uors(100));
}

}  // namespace
}  // namespace tessarine::test
