/*
 * Tests the drawing-object classes: shapes work out their geometry (ends, vertices, arrowheads,
 * arc centre and radii) in their constructors, and Draw adds their elements to the fixture's
 * orphan cell. Construction-only tests read the shape's fields directly. Drawing tests call
 * NewCell between cases so Children and ChildrenOfType see only what one Draw added. Lengths
 * passed through Uors are master units, while the polygon outline tests pass raw numbers and
 * compare raw coordinates. Y values are negated, so a shape's top at 20 gives y = -20.
 */
#include "DrawFixture.h"
#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/shapes/ArrowShape.h"
#include "app/model/shapes/LineShape.h"
#include "app/model/shapes/OvalShape.h"
#include "app/model/shapes/PolygonShape.h"

#include <cfloat>
#include <cmath>

namespace tessarine::test {
namespace {

using namespace Bentley::DgnPlatform;
using Bentley::DPoint3d;

// Compares only x and y, with a tolerance of 1e-6, since rotations and square roots leave rounding
// error.
void ExpectNear(const DPoint3d& actual, const DPoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6);
  EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

// Dash codes 2 and 3, 4 and 7, and 5 and 8 each share a style. Codes outside 1 to 8 give an empty
// name and number 0.
TEST(DashStyle, MapsExcelDashesToLineStyles) {
  struct Case {
    int dash;
    const wchar_t* name;
    int number;
  } cases[] = {{1, L"CONTINUOUS", 0}, {2, L"DOT", 1},     {3, L"DOT", 1},     {4, L"DASHED", 3},
               {7, L"DASHED", 3},     {5, L"DASHDOT", 4}, {8, L"DASHDOT", 4}, {6, L"DIVIDE", 6},
               {9, L"", 0},           {0, L"", 0}};
  for (const auto& c : cases) {
    CAutoShape shape;
    shape.SetDashStyle(c.dash);
    EXPECT_EQ(shape.m_lineStyleName, c.name) << c.dash;
    EXPECT_EQ(shape.m_lineStyleNumber, c.number) << c.dash;
  }
}

TEST(LineEnds, FlipsChooseTheDiagonal) {
  struct Case {
    bool vertical, horizontal;
    DPoint3d start, end;
  } cases[] = {{false, false, {10, -20, 0}, {110, -70, 0}},
               {true, false, {10, -70, 0}, {110, -20, 0}},
               {false, true, {110, -20, 0}, {10, -70, 0}},
               {true, true, {110, -70, 0}, {10, -20, 0}}};
  for (const auto& c : cases) {
    // The arguments are left 10, top 20, width 100 and height 50. Unflipped, the line runs from
    // the top-left (10, -20) to the bottom-right (110, -70). A vertical flip swaps the y values
    // and a horizontal flip swaps the x values.
    const CLineShape line(10, 20, 100, 50, 0, c.vertical, c.horizontal);
    EXPECT_EQ(line.m_start, c.start);
    EXPECT_EQ(line.m_end, c.end);
  }
}

class DrawingObjects : public DrawTest {
 protected:
  int Draw(CAutoShape& shape) { return shape.Draw(m_cell); }
};

TEST_F(DrawingObjects, ArrowheadSizesFollowCodesAndWeight) {
  struct Case {
    double weight;
    int widthCode, lengthCode;
    double width, length;
  } cases[] = {{0.5, 2, 2, 7.5, 7.5}, {2, 2, 2, 11.5, 11.5}, {0, 1, 3, 5.25, 11.25}};
  for (const auto& c : cases) {
    const DPoint3d tip = DPoint3d::From(Uors(100), 0);
    const CArrowShape arrow(tip, 0, msoArrowheadTriangle, c.widthCode, c.lengthCode, c.weight, 0, DPoint3d{});
    ASSERT_EQ(arrow.m_vertices.size(), 4u);
    ExpectNear(arrow.m_vertices[1], DPoint3d::From(Uors(100 - c.length), Uors(c.width / 2)));
    ExpectNear(arrow.m_vertices[2], DPoint3d::From(Uors(100 - c.length), Uors(-c.width / 2)));
    ExpectNear(arrow.m_endPoint, DPoint3d::From(Uors(100 - c.length), 0));
  }
  const DPoint3d tip = DPoint3d::From(0, 0);
  // An open arrowhead leaves the end point at the tip and a stealth one moves it 5 back. A diamond
  // has 5 vertices, with the closing point repeated.
  EXPECT_EQ(CArrowShape(tip, 0, msoArrowheadOpen, 2, 2, 0, 0, tip).m_endPoint, tip);
  ExpectNear(CArrowShape(tip, 0, msoArrowheadStealth, 2, 2, 0, 0, tip).m_endPoint,
             DPoint3d::From(Uors(-5), 0));
  EXPECT_EQ(CArrowShape(tip, 0, msoArrowheadDiamond, 2, 2, 0, 0, tip).m_vertices.size(), 5u);
}

// An arrowhead grows by twice the line's weight (a diamond's size likewise, an oval's radius by the
// weight) up to Excel's heaviest line, 1,584 points: a weight heavier than an element holds still
// sizes its arrowhead, while the arrowhead element itself is drawn as the heaviest, 31. A crafted
// weight beyond Excel's heaviest sizes it as the heaviest; a weight below 1 or not finite adds
// nothing.
TEST_F(DrawingObjects, ArrowheadsGrowWithTheLinesWeight) {
  struct Case {
    double weight;
    double size;  // a medium triangle's length and width, and a diamond's size
    double ovalRadius;
    unsigned elementWeight;
  } cases[] = {{0.5, 7.5, 3.75, 0},
               {1, 9.5, 4.75, 1},
               {2.5, 12.5, 6.25, 2},
               {31, 69.5, 34.75, 31},
               {31.5, 70.5, 35.25, 31},
               {40, 87.5, 43.75, 31},
               {1584, 3175.5, 1587.75, 31},
               {1584.5, 3175.5, 1587.75, 31},
               {8e295, 3175.5, 1587.75, 31},
               {1.3e304, 3175.5, 1587.75, 31},
               {DBL_MAX, 3175.5, 1587.75, 31},
               {-40, 7.5, 3.75, 0},
               {INFINITY, 7.5, 3.75, 0},
               {NAN, 7.5, 3.75, 0}};
  // At weight 2.5, the triangle is 7.5 + 2 × 2.5 = 12.5, the oval radius is 3.75 + 2.5 = 6.25 and
  // the element weight is 2. At the cap of 1584, the triangle is 7.5 + 3168 = 3175.5.
  const DPoint3d tip = DPoint3d::From(Uors(1000), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    const CArrowShape triangle(tip, 0, msoArrowheadTriangle, 2, 2, c.weight, 0, tip);
    ASSERT_EQ(triangle.m_vertices.size(), 4u);
    ExpectNear(triangle.m_vertices[1], DPoint3d::From(Uors(1000 - c.size), Uors(c.size / 2)));
    ExpectNear(triangle.m_vertices[2], DPoint3d::From(Uors(1000 - c.size), Uors(-c.size / 2)));
    ExpectNear(triangle.m_endPoint, DPoint3d::From(Uors(1000 - c.size), 0));

    const CArrowShape diamond(tip, 0, msoArrowheadDiamond, 2, 2, c.weight, 0, tip);
    ASSERT_EQ(diamond.m_vertices.size(), 5u);
    // The diamond is centred on the tip: vertex 0 sits size/2 beyond it and vertex 1 size/2 above
    // it.
    ExpectNear(diamond.m_vertices[0], DPoint3d::From(Uors(1000 + c.size / 2), 0));
    ExpectNear(diamond.m_vertices[1], DPoint3d::From(Uors(1000), Uors(c.size / 2)));

    // Each case needs a fresh cell so that ChildrenOfType finds just this case's single ellipse.
    NewCell();
    CArrowShape oval(tip, 0, msoArrowheadOval, 2, 2, c.weight, 0, tip);
    ASSERT_EQ(Draw(oval), 1);
    ASSERT_EQ(ChildrenOfType(ELLIPSE_ELM).size(), 1u);
    EXPECT_NEAR(ChildrenOfType(ELLIPSE_ELM)[0]->ellipse->vector0.x, Uors(c.ovalRadius), 1e-6);
    EXPECT_EQ(ChildrenOfType(ELLIPSE_ELM)[0]->symbology.weight, c.elementWeight);
  }
}

// Children come in order: the begin oval as a filled ellipse, the end triangle shape, then the
// line. The line keeps its start at 0, while its end stops at the triangle's base, 100 - 7.5 =
// 92.5.
TEST_F(DrawingObjects, ALineStopsAtItsArrowheads) {
  CLineShape line(0, 0, Uors(100), 0, 0, false, false);
  line.m_endArrowheadStyle = msoArrowheadTriangle;
  line.m_beginArrowheadStyle = msoArrowheadOval;
  ASSERT_EQ(Draw(line), 1);
  const auto& children = Children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->type, ELLIPSE_ELM);
  EXPECT_TRUE(children[0]->fillColor.has_value());
  EXPECT_EQ(children[1]->type, SHAPE_ELM);
  EXPECT_EQ(children[2]->type, LINE_ELM);
  ExpectNear(children[2]->points[0], DPoint3d::From(0, 0));
  ExpectNear(children[2]->points[1], DPoint3d::From(Uors(92.5), 0));
}

// Excel shows neither the arrowheads of a line that is switched off nor the outline of a rounded
// rectangle without a line: they are part of the line.
TEST_F(DrawingObjects, HiddenOutlinesDrawNothing) {
  CLineShape line(0, 0, Uors(100), Uors(10), 0, false, false);
  line.m_endArrowheadStyle = msoArrowheadTriangle;
  line.m_lineVisible = 0;
  // Draw still returns 1 for each hidden outline, even though nothing is added.
  EXPECT_EQ(Draw(line), 1);
  CPolygonShape rounded(12, 0, 0, Uors(100), Uors(40), 0, 0.2, 0, msoShapeRoundedRectangle);
  rounded.m_lineVisible = 0;
  EXPECT_EQ(Draw(rounded), 1);
  CArcShape arc(0, 0, Uors(10), Uors(10), 0, 0, 60, false, false);
  arc.m_lineVisible = 0;
  EXPECT_EQ(Draw(arc), 1);
  EXPECT_TRUE(Children().empty());
}

// A 90-degree turn about the middle (5, 0) moves the ends to (5, -5) and (5, 5). Weight 2.7 is
// truncated to 2, and dash 4 gives style number 3.
TEST_F(DrawingObjects, RotationTurnsLinesAboutTheirMiddle) {
  CLineShape line(0, 0, Uors(10), 0, 90, false, false);
  line.m_lineWeight = 2.7;
  line.SetDashStyle(4);
  ASSERT_EQ(Draw(line), 1);
  const MSElementDescr& drawn = *Children()[0];
  ExpectNear(drawn.points[0], DPoint3d::From(Uors(5), Uors(-5)));
  ExpectNear(drawn.points[1], DPoint3d::From(Uors(5), Uors(5)));
  EXPECT_EQ(drawn.symbology.weight, 2u);
  EXPECT_EQ(drawn.symbology.style, 3);
}

// Adjustment 0.25 of the 100-wide box puts the bend at x = 25. The three lines end at (25, 0),
// (25, -40) and (100, -40).
TEST_F(DrawingObjects, ElbowConnectorsBendAtTheirAdjustment) {
  CConnectorShape connector(0, 0, Uors(100), Uors(40), 0, false, false, msoConnectorElbow, 0.25);
  ASSERT_EQ(Draw(connector), 1);
  ASSERT_EQ(Children().size(), 3u);
  ExpectNear(Children()[0]->points[1], DPoint3d::From(Uors(25), 0));
  ExpectNear(Children()[1]->points[1], DPoint3d::From(Uors(25), Uors(-40)));
  ExpectNear(Children()[2]->points[1], DPoint3d::From(Uors(100), Uors(-40)));
}

// An elbow connector of a crafted weight keeps its two arrowheads, sized as Excel's heaviest
// line's, and its three lines.
TEST_F(DrawingObjects, AConnectorOfACraftedWeightDrawsWhole) {
  CConnectorShape connector(0, 0, Uors(10000), Uors(4000), 0, false, false, msoConnectorElbow, 0.5);
  connector.m_lineWeight = 1.3e304;
  connector.m_beginArrowheadStyle = msoArrowheadTriangle;
  connector.m_endArrowheadStyle = msoArrowheadTriangle;
  ASSERT_EQ(Draw(connector), 1);
  ASSERT_EQ(ChildrenOfType(SHAPE_ELM).size(), 2u);
  ASSERT_EQ(ChildrenOfType(LINE_ELM).size(), 3u);
  // The begin arrowhead points left from (5000, 0) to its tip at the start; the end one right to
  // its tip at (10000, -4000). Each line stops at its arrowhead's base, 3175.5 short of the tip.
  ExpectNear(ChildrenOfType(SHAPE_ELM)[0]->points[1], DPoint3d::From(Uors(3175.5), Uors(-1587.75)));
  ExpectNear(ChildrenOfType(SHAPE_ELM)[1]->points[1],
             DPoint3d::From(Uors(10000 - 3175.5), Uors(-4000 + 1587.75)));
  ExpectNear(ChildrenOfType(LINE_ELM)[0]->points[0], DPoint3d::From(Uors(3175.5), 0));
  ExpectNear(ChildrenOfType(LINE_ELM)[2]->points[1], DPoint3d::From(Uors(10000 - 3175.5), Uors(-4000)));
}

TEST_F(DrawingObjects, PolygonOutlines) {
  struct Case {
    int type;
    double rotation;
    size_t vertices;
    DPoint3d first;
  } cases[] = {
      {msoShapeRectangle, 0, 5, {0, 0, 0}},          {msoShapeRectangle, 90, 5, {30, -70, 0}},
      {msoShapeRoundedRectangle, 0, 9, {8, 0, 0}},   {msoShapeOctagon, 0, 9, {8, 0, 0}},
      {msoShapeIsoscelesTriangle, 0, 4, {20, 0, 0}}, {msoShapeHexagon, 0, 7, {0, -20, 0}},
      {msoShapeRightArrow, 0, 8, {0, -16, 0}},       {99, 0, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The arguments are version 12, left 0, top 0, 100 x 40, the rotation, adjustments 0.2 and
    // 0.5, and the type. Rounded rectangle and octagon start 0.2 × 40 = 8 in. The right arrow's
    // shaft, 0.2 × 40 = 8 high and centred at -20, starts at -16.
    const CPolygonShape shape(12, 0, 0, 100, 40, c.rotation, 0.2, 0.5, c.type);
    ASSERT_EQ(shape.m_vertices.size(), c.vertices);
    // Type 99 yields no vertices, so there is no outline to check for closure.
    if (c.vertices == 0) continue;
    ExpectNear(shape.m_vertices.front(), c.first);
    ExpectNear(shape.m_vertices.back(), shape.m_vertices.front());
  }
  // A rectangle turned by 90 degrees keeps its centre and swaps width and height.
  const CPolygonShape turned(12, 0, 0, 100, 40, 90, 0, 0, msoShapeRectangle);
  // Turned 90 degrees about its centre (50, -20), the 100x40 box spans x 30 to 70 and y 30 to -70.
  ExpectNear(turned.m_vertices[2], DPoint3d::From(70, 30));
}

TEST_F(DrawingObjects, BlockArrowsBeforeAndAfterExcel12) {
  // Right arrow 100 x 40: from version 12 the shaft is a1 of the height and the head a2 of the
  // smaller side long; before it the shaft is (1 - 2 a2) of the height and the head (1 - a1) long.
  const CPolygonShape modern(12, 0, 0, 100, 40, 0, 0.5, 0.5, msoShapeRightArrow);
  ExpectNear(modern.m_vertices[0], DPoint3d::From(0, -10));
  // The modern arrow's head is 0.5 × 40 = 20 long, starting at 80. Its shaft is 0.5 × 40 = 20
  // high, centred at -20, so its top is at -10.
  ExpectNear(modern.m_vertices[1], DPoint3d::From(80, -10));
  ExpectNear(modern.m_vertices[2], DPoint3d::From(80, 0));
  ExpectNear(modern.m_vertices[3], DPoint3d::From(100, -20));
  const CPolygonShape old(11, 0, 0, 100, 40, 0, 0.75, 0.25, msoShapeRightArrow);
  ExpectNear(old.m_vertices[0], DPoint3d::From(0, -10));
  // The old arrow's shaft is (1 - 2 × 0.25) × 40 = 20 high. Its head is (1 - 0.75) × 100 = 25
  // long, starting at 75.
  ExpectNear(old.m_vertices[1], DPoint3d::From(75, -10));
  ExpectNear(old.m_vertices[2], DPoint3d::From(75, 0));
}

// The fill comes first as a filled shape, then the outline in the line colour without a fill.
TEST_F(DrawingObjects, FillsAndOutlines) {
  CPolygonShape shape(12, 0, 0, Uors(10), Uors(10), 0, 0, 0, msoShapeRectangle);
  shape.m_fillColor = 0x00FFFF;
  shape.m_lineColor = 0x0000FF;
  ASSERT_EQ(Draw(shape), 1);
  ASSERT_EQ(Children().size(), 2u);
  EXPECT_EQ(*Children()[0]->fillColor, NearestColorIndex(0x00FFFF));
  EXPECT_FALSE(Children()[1]->fillColor.has_value());
  EXPECT_EQ(Children()[1]->symbology.color, NearestColorIndex(0x0000FF));

  NewCell();
  // A white fill adds no fill element, so only the outline remains.
  shape.m_fillColor = 0xFFFFFF;
  ASSERT_EQ(Draw(shape), 1);
  EXPECT_EQ(Children().size(), 1u);

  NewCell();
  COvalShape oval(0, 0, Uors(20), Uors(10), 0);
  oval.m_fillColor = 0x00FFFF;
  ASSERT_EQ(Draw(oval), 1);
  ASSERT_EQ(Children().size(), 2u);
  EXPECT_EQ(*Children()[0]->fillColor, NearestColorIndex(0x00FFFF));
  // A zero-width oval and an unknown polygon type each return 0.
  EXPECT_EQ(COvalShape(0, 0, 0, Uors(10), 0).Draw(m_cell), 0);
  EXPECT_EQ(CPolygonShape(12, 0, 0, 10, 10, 0, 0, 0, 99).Draw(m_cell), 0);
}

TEST_F(DrawingObjects, RoundedRectanglesCutTheirCorners) {
  CPolygonShape rounded(12, 0, 0, Uors(100), Uors(40), 0, 0.2, 0, msoShapeRoundedRectangle);
  ASSERT_EQ(Draw(rounded), 1);
  EXPECT_EQ(ChildrenOfType(LINE_ELM).size(), 4u);
  EXPECT_EQ(ChildrenOfType(ARC_ELM).size(), 4u);
  // The corners are cut by 0.2 of the smaller side, 40, so the first straight line starts at x =
  // 8.
  ExpectNear(ChildrenOfType(LINE_ELM)[0]->points[0], DPoint3d::From(Uors(8), 0));
}

TEST_F(DrawingObjects, WeightsAreTheWholePointsAnElementHolds) {
  // Whole points from 1 on become the element weight, up to the heaviest an element holds, 31; a
  // weight below 1, negative or not finite gives 0, for polygons, rounded rectangles and arrowheads
  // alike.
  struct Case {
    double lineWeight;
    std::uint32_t elementWeight;
  } cases[] = {{2.7, 2}, {31.9, 31}, {32, 31},  {40, 31}, {5e9, 31},
               {0.5, 0}, {-1.5, 0},  {-3e9, 0}, {NAN, 0}, {INFINITY, 0}};
  // A fresh cell per case makes every child checked belong to that weight.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lineWeight);
    NewCell();
    CPolygonShape rectangle(12, 0, 0, Uors(10), Uors(10), 0, 0, 0, msoShapeRectangle);
    rectangle.m_lineWeight = c.lineWeight;
    CPolygonShape rounded(12, 0, 0, Uors(100), Uors(40), 0, 0.2, 0, msoShapeRoundedRectangle);
    rounded.m_lineWeight = c.lineWeight;
    const DPoint3d tip = DPoint3d::From(Uors(100), 0);
    CArrowShape arrow(tip, 0, msoArrowheadTriangle, 2, 2, 0, 0, tip);
    arrow.m_lineWeight = c.lineWeight;
    ASSERT_EQ(Draw(rectangle), 1);
    ASSERT_EQ(Draw(rounded), 1);
    ASSERT_EQ(Draw(arrow), 1);
    ASSERT_FALSE(Children().empty());
    for (const auto& child : Children()) EXPECT_EQ(child->symbology.weight, c.elementWeight);
  }
}

TEST_F(DrawingObjects, ArcsFromTheirBoxAndAngles) {
  struct Case {
    const char* name;
    double phi1, phi2;
    bool vertical, horizontal;
    DPoint3d centre;
    double a, b;
  } cases[] = {
      {"equal angles take the box's ellipse", 30, 30, false, false, {50, -20, 0}, 50, 20},
      {"first quadrant to second", 0, 90, false, false, {0, -40, 0}, 100, 40},
      {"both at 90 degrees keep the box's ellipse", 90, 90, false, false, {50, -20, 0}, 50, 20},
      {"second quadrant to third", 135, 225, false, false, {100, -20, 0}, 100, 40 / std::sqrt(2.0)},
      {"fourth quadrant to first", -45, 45, false, false, {0, -20, 0}, 100, 40 / std::sqrt(2.0)},
      {"third quadrant to fourth", -135, -45, false, false, {50, 0, 0}, 100 / std::sqrt(2.0), 40},
      {"flipped vertically", 0, 90, true, false, {0, 0, 0}, 100, 40},
      {"flipped horizontally", 0, 90, false, true, {100, -40, 0}, 100, 40},
  };
  // The box is 100 x 40. From 0 to 90 degrees the centre is the box's bottom-left (0, -40) with
  // radii 100 and 40. From 135 to 225 the height is covered by b√2, so b = 40/√2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CArcShape arc(0, 0, 100, 40, 0, c.phi1, c.phi2, c.vertical, c.horizontal);
    ExpectNear(arc.m_centre, c.centre);
    EXPECT_NEAR(arc.m_xRadius, c.a, 1e-6);
    EXPECT_NEAR(arc.m_yRadius, c.b, 1e-6);
  }
  // Angles map to quadrants 1 to 4, with -180 in 3 and both -45 and 270 in 4. NaN gives 0.
  EXPECT_EQ(ArcQuadrant(0), 1);
  EXPECT_EQ(ArcQuadrant(90), 2);
  EXPECT_EQ(ArcQuadrant(-180), 3);
  EXPECT_EQ(ArcQuadrant(-45), 4);
  EXPECT_EQ(ArcQuadrant(270), 4);
  EXPECT_EQ(ArcQuadrant(std::nan("")), 0);
}

// With 0x10 cleared, every shape returns 1 and adds nothing. This includes the zero-sized oval,
// which returns 0 when the bit is set.
TEST_F(DrawingObjects, NothingWithoutTheAutoShapeBit) {
  Options().ImportObj = 0xFF & ~0x10;
  CLineShape line(0, 0, Uors(10), Uors(10), 0, false, false);
  CPolygonShape polygon(12, 0, 0, Uors(10), Uors(10), 0, 0, 0, msoShapeRectangle);
  COvalShape oval(0, 0, 0, 0, 0);
  CArcShape arc(0, 0, Uors(10), Uors(10), 0, 0, 60, false, false);
  CConnectorShape connector(0, 0, Uors(10), Uors(10), 0, false, false, msoConnectorElbow, 0.5);
  for (CAutoShape* shape : std::initializer_list<CAutoShape*>{&line, &polygon, &oval, &arc, &connector})
    EXPECT_EQ(Draw(*shape), 1);
  EXPECT_TRUE(Children().empty());
}

}  // namespace
}  // namespace tessarine::test
