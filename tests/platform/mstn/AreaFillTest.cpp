/*
 * Tests the area fill interface that closed element handlers expose: which element kinds offer it,
 * how a solid fill picks its colour, and how a hatch pattern's parameters and lines are stored and
 * then follow a transform. Each test builds a 4-by-4 square with the local helpers and casts its
 * handler to IAreaFillPropertiesEdit. It then reads the results straight from the element
 * descriptor's fillColor, isHole and pattern fields. Pattern tests fill in a PatternParams first
 * and pass the line array separately, as a raw pointer whose length comes from the hatch
 * definition's nDefLines.
 */
#include <numbers>

#include "MstnTestSession.h"

namespace {

// Every point lies on the z = 0 plane, so all test geometry is planar.
DPoint3d P(double x, double y) {
  return DPoint3d::From(x, y, 0);
}

void MakeSquare(EditElementHandleR shape) {
  // The fifth corner repeats the first and closes the outline, so the square spans x from 0 to 4
  // and y from 0 to -4, with 5 points passed below.
  DPoint3d corners[] = {P(0, 0), P(4, 0), P(4, -4), P(0, -4), P(0, 0)};
  // A fatal assertion inside a void helper returns only from the helper, so a failed creation
  // leaves the calling test running on an empty handle.
  ASSERT_EQ(SUCCESS, ShapeHandler::CreateShapeElement(shape, nullptr, corners, 5, false, Model()));
}

// Two hatch line families, the second one dashed, as a "NET"-like pattern has them.
std::vector<DwgHatchDefLine> TwoLines() {
  // Value-initialised lines: the first keeps angle 0 and no dashes, a solid horizontal family
  // whose lines are 0.125 apart.
  std::vector<DwgHatchDefLine> lines(2);
  lines[0].offset = DPoint2d::From(0, 0.125);
  // 2.5π is a full turn plus a quarter, so this family points the same way as one at π/2.
  lines[1].angle = 2.5 * std::numbers::pi;
  lines[1].offset = DPoint2d::From(0.125, 0);
  lines[1].nDashes = 2;
  // A zero-length dash followed by a negative length, which DWG hatch dash lists use for a gap,
  // here 0.0625 long.
  lines[1].dashes[0] = 0;
  lines[1].dashes[1] = -0.0625;
  return lines;
}

}  // namespace

using AreaFillTest = MstnTest;

// Closed elements (shape, ellipse) offer the interface and open ones (line, arc) do not; the check
// is a dynamic_cast on each handler.
TEST_F(AreaFillTest, OnlyClosedElementsOfferTheAreaFillInterface) {
  EditElementHandle shape, ellipse, line, arc;
  MakeSquare(shape);
  ASSERT_EQ(SUCCESS,
            EllipseHandler::CreateEllipseElement(ellipse, nullptr, P(0, 0), 1, 1, 0, false, Model()));
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(line, nullptr, DSegment3d::From(P(0, 0), P(1, 0)), false,
                                                    Model()));
  // Same centre and radii as the ellipse, but a partial sweep, so the arc stays open.
  ASSERT_EQ(SUCCESS, ArcHandler::CreateArcElement(arc, nullptr, P(0, 0), 1, 1, 0, 0, 1, false, Model()));
  EXPECT_NE(nullptr, dynamic_cast<IAreaFillPropertiesEdit*>(&shape.GetHandler()));
  EXPECT_NE(nullptr, dynamic_cast<IAreaFillPropertiesEdit*>(&ellipse.GetHandler()));
  EXPECT_EQ(nullptr, dynamic_cast<IAreaFillPropertiesEdit*>(&line.GetHandler()));
  EXPECT_EQ(nullptr, dynamic_cast<IAreaFillPropertiesEdit*>(&arc.GetHandler()));
  // Called through another closed handler, the interface still refuses an open element.
  IAreaFillPropertiesEdit& fill = ShapeHandler::GetInstance();
  // The methods check the element they are given, not the handler they are called through, so both
  // calls return false.
  EXPECT_FALSE(fill.AddSolidFill(line));
  EXPECT_FALSE(fill.SetAreaType(arc, false));
}

// A colour passed by pointer is used as given; with no pointer the fill takes the element's own
// colour, here 6 from ElementPropertiesSetter.
TEST_F(AreaFillTest, SolidFillTakesTheGivenColourOrTheElementsColour) {
  EditElementHandle given, own;
  MakeSquare(given);
  MakeSquare(own);
  ElementPropertiesSetter setter;
  setter.SetColor(6);
  setter.Apply(own);
  auto& fill = dynamic_cast<IAreaFillPropertiesEdit&>(given.GetHandler());
  UInt32 colour = 42;
  // isHole follows the latest SetAreaType call: false here, true further down.
  ASSERT_TRUE(fill.SetAreaType(given, false));
  ASSERT_TRUE(fill.AddSolidFill(given, &colour));
  ASSERT_TRUE(fill.AddSolidFill(own));
  EXPECT_FALSE(given.GetElementDescrCP()->isHole);
  EXPECT_EQ(42u, given.GetElementDescrCP()->fillColor.value());
  EXPECT_EQ(6u, own.GetElementDescrCP()->fillColor.value());
  ASSERT_TRUE(fill.SetAreaType(given, true));
  EXPECT_TRUE(given.GetElementDescrCP()->isHole);
  // Removing the fill empties the optional fillColor instead of setting it to some colour value.
  ASSERT_TRUE(fill.RemoveAreaFill(given));
  EXPECT_FALSE(given.GetElementDescrCP()->fillColor.has_value());
}

TEST_F(AreaFillTest, PatternKeepsItsParametersAndCopiesItsLines) {
  EditElementHandle shape;
  MakeSquare(shape);
  PatternParamsPtr params = PatternParams::Create();
  // Every bit that the later setters add (see SettersAddTheirModifierFlags) is already in this
  // mask, so the stored modifiers still equal it exactly.
  params->SetModifiers(static_cast<PatternParamsModifierFlags>(0x605A00));
  params->SetColor(9);
  params->SetAnnotationScale(20.0);
  params->SetOrientation(RotMatrix::FromAxisAndRotationAngle(2, 0.5));
  DwgHatchDef def;
  def.nDefLines = 2;
  params->SetDwgHatchDef(def);
  std::vector<DwgHatchDefLine> lines = TwoLines();
  auto& fill = dynamic_cast<IAreaFillPropertiesEdit&>(shape.GetHandler());
  ASSERT_TRUE(fill.AddPattern(shape, *params, lines.data(), 0));
  lines[0].offset.y = 99;  // the element keeps its own copy

  // value() throws if AddPattern left the optional empty, so a missing pattern fails the test
  // here.
  HatchPattern const& pattern = shape.GetElementDescrCP()->pattern.value();
  EXPECT_EQ(0x605A00u, pattern.params.modifiers);
  EXPECT_EQ(9u, pattern.params.color);
  EXPECT_EQ(20.0, pattern.params.annotationScale);
  EXPECT_EQ(RotMatrix::FromAxisAndRotationAngle(2, 0.5), pattern.params.rMatrix);
  // lines.data() carries no length, so the number of copied lines comes from def.nDefLines, which
  // is 2.
  ASSERT_EQ(2u, pattern.lines.size());
  EXPECT_EQ(0.125, pattern.lines[0].offset.y);
  EXPECT_EQ(2, pattern.lines[1].nDashes);
  EXPECT_EQ(-0.0625, pattern.lines[1].dashes[1]);
}

// A fresh PatternParams has no modifiers. Each of the four setters ORs in one bit, so the result
// is their union: 0x200 + 0x800 + 0x4000 + 0x400000 = 0x404A00.
TEST_F(AreaFillTest, SettersAddTheirModifierFlags) {
  PatternParamsPtr params = PatternParams::Create();
  EXPECT_EQ(0u, params->modifiers);
  params->SetColor(1);
  params->SetOrientation(RotMatrix::FromIdentity());
  params->SetDwgHatchDef(DwgHatchDef{});
  params->SetAnnotationScale(2);
  EXPECT_EQ(0x200u | 0x800u | 0x4000u | 0x400000u, params->modifiers);
}

// Each call is refused, and none leaves a partial pattern behind, as the last check shows.
TEST_F(AreaFillTest, PatternWithoutLinesOrWithTooManyDashesIsRefused) {
  EditElementHandle shape;
  MakeSquare(shape);
  auto& fill = dynamic_cast<IAreaFillPropertiesEdit&>(shape.GetHandler());
  std::vector<DwgHatchDefLine> lines = TwoLines();
  PatternParams params;
  params.dwgHatchDef.nDefLines = 0;
  EXPECT_FALSE(fill.AddPattern(shape, params, lines.data()));
  params.dwgHatchDef.nDefLines = 2;
  EXPECT_FALSE(fill.AddPattern(shape, params, nullptr));
  EXPECT_FALSE(fill.AddPattern(shape, params, lines.data(), 1));
  // nDefLines is 2 here, so the second line is read and its dash count is checked against the
  // limit.
  lines[1].nDashes = MAX_DWG_HATCH_LINE_DASHES + 1;
  EXPECT_FALSE(fill.AddPattern(shape, params, lines.data()));
  EXPECT_FALSE(shape.GetElementDescrCP()->pattern.has_value());
}

// The expected values are the transform applied to an identity orientation and an origin at (0,
// 0), so the pattern's frame is moved along with the element's geometry.
TEST_F(AreaFillTest, PatternMovesWithItsElement) {
  EditElementHandle shape;
  MakeSquare(shape);
  PatternParams params;
  params.SetOrientation(RotMatrix::FromIdentity());
  // Only the first of the two lines is used.
  params.dwgHatchDef.nDefLines = 1;
  std::vector<DwgHatchDefLine> lines = TwoLines();
  auto& fill = dynamic_cast<IAreaFillPropertiesEdit&>(shape.GetHandler());
  ASSERT_TRUE(fill.AddPattern(shape, params, lines.data()));
  RotMatrix quarter = RotMatrix::FromAxisAndRotationAngle(2, std::numbers::pi / 2);
  ASSERT_EQ(SUCCESS,
            shape.GetHandler().ApplyTransform(shape, TransformInfo(Transform::From(quarter, P(5, 6)))));
  PatternParams const& moved = shape.GetElementDescrCP()->pattern->params;
  EXPECT_EQ(quarter, moved.rMatrix);
  EXPECT_EQ(P(5, 6), moved.origin);
}
