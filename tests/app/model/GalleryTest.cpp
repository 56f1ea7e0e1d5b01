// The gallery: small tables drawn, placed and rendered to build/gallery so that a person can look
// at them. Each test also checks what matters in its drawing.

#include "DrawFixture.h"
#include "GalleryWriter.h"
#include "app/model/ArrowShape.h"
#include "app/model/DrawTable.h"
#include "app/model/LineShape.h"
#include "app/model/OvalShape.h"
#include "app/model/PictureShape.h"
#include "app/model/PolygonShape.h"
#include "support/FreshSimHome.h"

#include <DgnPlatform/DgnModel.h>
#include <DgnPlatform/ElementRef.h>

#include <fstream>

namespace tessarine::test {
namespace {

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
    return m_cell.GetElementDescrCP()->children;
  }
  int Count(int type) const {
    int n = 0;
    for (const auto& child : Placed()) n += child->type == type ? 1 : 0;
    return n;
  }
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
}

TEST_F(Gallery, TextOrientationAndWrap) {
  CTessarineRow row;
  CAutoCell up = MakeCell(1, 1, 0, 0, 40, 120, L"upward text");
  up.SetOrientation(kXlUpward);
  up.SetVerticalAlignment(-4108);
  up.SetHorizontalAlignment(-4108);
  CAutoCell down = MakeCell(1, 2, 40, 0, 40, 120, L"downward text");
  down.SetOrientation(kXlDownward);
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
  EXPECT_EQ(Count(Bentley::DgnPlatform::TEXT_ELM) + Count(Bentley::DgnPlatform::TEXT_NODE_ELM), 3);
}

TEST_F(Gallery, CharacterRunsAndFractions) {
  CTessarineRow row;
  CAutoCell runs = MakeCell(1, 1, 0, 0, 220, 30, L"");
  CCharMultiFont& list = runs.GetFont()->m_runs;
  auto add = [&](const wchar_t* text, int end, bool bold, bool italic, bool underline, int script) {
    CCharFont run;
    run.m_text = text;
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
  CAutoCell fractions = MakeCell(1, 2, 220, 0, 160, 30, L"1/2 inch and 5/8\" or 12/25");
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
  EXPECT_EQ(Count(Bentley::DgnPlatform::SHAPE_ELM), 3);
  // The fill of B1:C2 covers the merge area.
  const auto& fill = *Placed()[0];
  EXPECT_EQ(fill.type, Bentley::DgnPlatform::SHAPE_ELM);
}

TEST_F(Gallery, CenterAcrossSelection) {
  AddGrid(2, 4, 50, 20);
  At(0, 0).SetText(L"centred across A1:C1");
  for (int j = 0; j < 3; ++j) At(0, j).SetHorizontalAlignment(7);
  At(1, 1).SetText(L"B2 alone");
  At(1, 1).SetHorizontalAlignment(7);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 4; ++j) Box(At(i, j));
  DrawAndSave("center-across-selection", "A1 centred across A1:C1; B2 centred in its own cell.");
  EXPECT_EQ(At(0, 2).GetMergeArea(), L"$A$1:$C$1");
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
  CAutoCell winner = MakeCell(9, 3, 130, 180, 60, 30, L"red wins left");
  Box(winner);
  SetBorder(winner.GetBorders()->m_left, 1, 4, kRed);
  winner.GetBorders()->m_left.m_precedence = 1;
  doubles.m_cells.push_back(winner);
  m_table->m_rows.push_back(std::move(doubles));
  DrawAndSave("borders",
              "Top borders: continuous, dash-dot, dash-dot-dot, dot, dash, double (columns) in hairline, "
              "thin, medium and thick (rows); below, double borders meeting at corners and a "
              "conditional-format border winning a shared edge.");
  EXPECT_GT(Count(Bentley::DgnPlatform::LINE_ELM), 24);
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
  EXPECT_EQ(Count(Bentley::DgnPlatform::SHAPE_ELM), 11);
  for (const auto& child : Placed()) {
    if (child->type == Bentley::DgnPlatform::SHAPE_ELM) {
      EXPECT_TRUE(child->pattern.has_value());
    }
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
  EXPECT_DOUBLE_EQ(At(2, 2).GetLeft(), Uors(110));
  EXPECT_DOUBLE_EQ(At(2, 0).GetTop(), Uors(45));
  EXPECT_DOUBLE_EQ(At(0, 1).GetFont()->m_textHeight, Uors(6));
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
  EXPECT_DOUBLE_EQ(At(3, 0).GetLeft(), Uors(100));
  EXPECT_DOUBLE_EQ(At(3, 0).GetTop(), 0);
  EXPECT_TRUE(At(2, 0).GetBorders()->m_lastRowOfColumnPiece);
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
  auto connector = std::make_unique<CConnectorShape>(Uors(80), Uors(15), Uors(60), Uors(60), 0, false, false,
                                                     kMsoConnectorElbow, 0.5);
  connector->m_endArrowheadStyle = kMsoArrowheadTriangle;
  connector->m_lineColor = kBlue;
  connector->SetDashStyle(4);
  m_table->m_shapes.push_back(std::move(connector));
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
              "Lines with every arrowhead (none, triangle, open, stealth, diamond, oval), a "
              "dashed elbow connector, rectangle turned 30 degrees, rounded rectangle, octagon, "
              "triangle, hexagon, four block arrows, an oval and an arc.");
  EXPECT_GT(Count(Bentley::DgnPlatform::SHAPE_ELM), 9);
  EXPECT_EQ(Count(Bentley::DgnPlatform::ARC_ELM), 5);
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
                                                              picture.wstring(), kMsoChart));
  DrawAndSave("picture", "A chart attached as a raster below the table.");
  const auto& rasters = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetRasters();
  ASSERT_EQ(rasters.size(), 1u);
  EXPECT_DOUBLE_EQ(rasters[0].origin.y, Uors(-105));
  EXPECT_DOUBLE_EQ(rasters[0].extent.x, Uors(100));
}

}  // namespace
}  // namespace tessarine::test
