/*
 * Tests building normal cells and how transforms act on cells and on other elements. Children are
 * added one at a time, which hands each child over to the cell. AddChildComplete then closes the
 * cell; only after that does AddToModel succeed, and from then on further children are refused.
 * Placed cells are read back by id or by reference to check their name, scale, snap origin,
 * orientation and moved child points. A transformed copy must not share its descriptors with the
 * original.
 */
#include <cmath>
#include <numbers>

#include "MstnTestSession.h"

namespace {

// Every point lies on the z = 0 plane.
DPoint3d P(double x, double y) {
  return DPoint3d::From(x, y, 0);
}

// Each coordinate is compared within 1e-9, because rotated points carry rounding from sin and cos.
void ExpectNear(DPoint3d expected, DPoint3d actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

// An orphan cell "Cell_Tessarine" at the origin with a line and a filled square as children.
void MakeTable(EditElementHandleR cell) {
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::CreateCellElement(cell, L"Cell_Tessarine", P(0, 0),
                                                                RotMatrix::FromIdentity(), false, Model()));
  EditElementHandle line, square;
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(line, nullptr, DSegment3d::From(P(0, 0), P(10, 0)), false,
                                                    Model()));
  // Four corners with no closing point; the shape is 10 wide and reaches 5 below the line.
  DPoint3d corners[] = {P(0, 0), P(10, 0), P(10, -5), P(0, -5)};
  ASSERT_EQ(SUCCESS, ShapeHandler::CreateShapeElement(square, nullptr, corners, 4, false, Model()));
  // Adding a child takes it over: afterwards the line's handle is invalid, so the child must not
  // be used through its old handle.
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::AddChildElement(cell, line));
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::AddChildElement(cell, square));
  EXPECT_FALSE(line.IsValid());
}

}  // namespace

using CellsTest = MstnTest;

// Children keep the order they were added in. An incomplete cell cannot enter the model, and a
// completed cell refuses further children, leaving the refused element with its caller.
TEST_F(CellsTest, ChildrenKeepTheirOrderAndTheCellMustBeCompletedBeforeAdding) {
  EditElementHandle cell;
  MakeTable(cell);
  MSElementDescrCP descr = cell.GetElementDescrCP();
  ASSERT_EQ(2u, descr->children.size());
  EXPECT_EQ(LINE_ELM, descr->children[0]->type);
  EXPECT_EQ(SHAPE_ELM, descr->children[1]->type);
  // Before AddChildComplete the cell is still open, so adding it to the model fails.
  EXPECT_NE(SUCCESS, cell.AddToModel());

  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::AddChildComplete(cell));
  EditElementHandle late;
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(late, nullptr, DSegment3d::From(P(0, 0), P(1, 1)), false,
                                                    Model()));
  EXPECT_NE(SUCCESS, NormalCellHeaderHandler::AddChildElement(cell, late));
  // The refused child is not taken over, unlike a child that was accepted.
  EXPECT_TRUE(late.IsValid());
  ASSERT_EQ(SUCCESS, cell.AddToModel());

  // Read back by id from the active model, so the checks see the stored element and not the edit
  // handle.
  ElementHandle placed(cell.GetElementId(), mdlModelRef_getActive());
  EXPECT_EQ(CELL_HEADER_ELM, placed.GetElementType());
  EXPECT_NE(nullptr, dynamic_cast<NormalCellHeaderHandler*>(&placed.GetHandler()));
  WString name;
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::GetInstance().ExtractName(name, placed));
  EXPECT_EQ(L"Cell_Tessarine", name);
}

// Both calls need a cell header as their first argument: a line is refused, and an empty handle is
// refused on either side. ExtractName also refuses anything that is not a cell.
TEST_F(CellsTest, AddingChildrenNeedsACellAndAChild) {
  EditElementHandle line, other, empty;
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(line, nullptr, DSegment3d::From(P(0, 0), P(1, 1)), false,
                                                    Model()));
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(other, nullptr, DSegment3d::From(P(0, 0), P(1, 1)), false,
                                                    Model()));
  EXPECT_NE(SUCCESS, NormalCellHeaderHandler::AddChildElement(line, other));
  EXPECT_NE(SUCCESS, NormalCellHeaderHandler::AddChildComplete(line));
  EditElementHandle cell;
  MakeTable(cell);
  EXPECT_NE(SUCCESS, NormalCellHeaderHandler::AddChildElement(cell, empty));
  EXPECT_NE(SUCCESS, NormalCellHeaderHandler::AddChildElement(empty, line));
  WString name;
  EXPECT_NE(SUCCESS, NormalCellHeaderHandler::GetInstance().ExtractName(name, line));
}

TEST_F(CellsTest, ChildIteratorVisitsTheChildrenInOrder) {
  EditElementHandle cell;
  MakeTable(cell);
  // The iterator starts on the first child and walks them in insertion order until ToNext returns
  // an invalid iterator.
  ChildElemIter child(cell);
  ASSERT_TRUE(child.IsValid());
  EXPECT_EQ(LINE_ELM, child.GetElementType());
  ASSERT_TRUE(child.ToNext().IsValid());
  EXPECT_EQ(SHAPE_ELM, child.GetElementType());
  EXPECT_FALSE(child.ToNext().IsValid());

  EditElementHandle bare, line;
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::CreateCellElement(bare, L"Cell_Tessarine", P(0, 0),
                                                                RotMatrix::FromIdentity(), false, Model()));
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(line, nullptr, DSegment3d::From(P(0, 0), P(1, 1)), false,
                                                    Model()));
  // A cell with no children, a non-cell and an empty handle all give an iterator that starts
  // invalid.
  EXPECT_FALSE(ChildElemIter(bare).IsValid());
  EXPECT_FALSE(ChildElemIter(line).IsValid());
  EXPECT_FALSE(ChildElemIter(EditElementHandle()).IsValid());
}

TEST_F(CellsTest, PlacementTransformMovesChildrenAndIsReadBack) {
  EditElementHandle cell;
  MakeTable(cell);
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::AddChildComplete(cell));
  // Turned by 30 degrees, placed at (100, 200), scaled by 2 in x and 3 in y in the cell's frame.
  double angle = std::numbers::pi / 6;
  RotMatrix rotation;
  mdlRMatrix_fromAngle(&rotation, angle);
  Transform placement;
  placement.InitFrom(rotation, P(100, 200));
  // The scale is applied in the cell's frame, so a local point p maps to (100, 200) + rotation *
  // (2 p.x, 3 p.y), as the expected child points below show.
  mdlTMatrix_scale(&placement, &placement, 2, 3, 1);
  // One transform on the header moves the header and its children together.
  ASSERT_EQ(SUCCESS, cell.GetHandler().ApplyTransform(cell, TransformInfo(placement)));
  ASSERT_EQ(SUCCESS, cell.AddToModel());

  ElementHandle placed(cell.GetElementRef());
  DVec3d scale;
  // ExtractScale separates the scale factors (2, 3, 1) from the rotation in the combined matrix.
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::GetInstance().ExtractScale(scale, placed));
  EXPECT_NEAR(2, scale.x, 1e-12);
  EXPECT_NEAR(3, scale.y, 1e-12);
  EXPECT_NEAR(1, scale.z, 1e-12);
  auto& display = dynamic_cast<DisplayHandler&>(placed.GetHandler());
  DPoint3d origin;
  display.GetSnapOrigin(placed, origin);
  ExpectNear(P(100, 200), origin);
  RotMatrix orientation;
  ASSERT_TRUE(display.GetOrientation(placed, orientation));
  // The angle read back is π/6 even though the placement matrix also scales, so the orientation
  // has the scale taken out.
  EXPECT_NEAR(angle, mdlRMatrix_toAngle(&orientation), 1e-12);

  // The line's end (10, 0) becomes origin + rotation * (20, 0).
  MSElementDescrCP line = placed.GetElementDescrCP()->children[0].get();
  // 20·cos 30° ≈ 17.32 and 20·sin 30° = 10, so the line end lands near (117.32, 210).
  ExpectNear(P(100 + 20 * std::cos(angle), 200 + 20 * std::sin(angle)), line->points[1]);
  // The square's corner (0, -5) becomes origin + rotation * (0, -15).
  MSElementDescrCP square = placed.GetElementDescrCP()->children[1].get();
  // Rotating (0, -15) by θ gives (15 sin θ, -15 cos θ), roughly (7.5, -12.99), so the corner lands
  // near (107.5, 187.01).
  ExpectNear(P(100 + 15 * std::sin(angle), 200 - 15 * std::cos(angle)), square->points[3]);
}

// For an arc the snap origin is its centre, and for a line it is its first point. A line's
// orientation is identity, and a line's handler does not offer ICellQuery.
TEST_F(CellsTest, SnapOriginAndOrientationOfOtherElements) {
  EditElementHandle arc, line;
  ASSERT_EQ(SUCCESS, ArcHandler::CreateArcElement(arc, nullptr, P(3, 4), 2, 1, 0.3, 0, 1, false, Model()));
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(line, nullptr, DSegment3d::From(P(5, 6), P(1, 1)), false,
                                                    Model()));
  auto& display = dynamic_cast<DisplayHandler&>(arc.GetHandler());
  DPoint3d origin;
  display.GetSnapOrigin(arc, origin);
  EXPECT_EQ(P(3, 4), origin);
  display.GetSnapOrigin(line, origin);
  EXPECT_EQ(P(5, 6), origin);
  // Starting from a scaled matrix shows that GetOrientation overwrites what it is given instead of
  // leaving it alone.
  RotMatrix orientation = RotMatrix::FromScaleFactors(2, 2, 2);
  EXPECT_TRUE(display.GetOrientation(line, orientation));
  EXPECT_TRUE(orientation.IsIdentity());
  EXPECT_EQ(nullptr, dynamic_cast<ICellQuery*>(&line.GetHandler()));
}

// Stretching by 4 in x and 2 in y acts on the centre (1, 0) and on both axis vectors. The quarter
// arc stays an ellipse whose values are compared exactly: centre (4, 0) and axes (4, 0, 0) and (0,
// 2, 0).
TEST_F(CellsTest, TransformKeepsArcsExactUnderUnevenScale) {
  EditElementHandle arc;
  ASSERT_EQ(SUCCESS, ArcHandler::CreateArcElement(arc, nullptr, P(1, 0), 1, 1, 0, 0, std::numbers::pi / 2,
                                                  false, Model()));
  Transform stretch = Transform::From(RotMatrix::FromScaleFactors(4, 2, 1), P(0, 0));
  ASSERT_EQ(SUCCESS, arc.GetHandler().ApplyTransform(arc, TransformInfo(stretch)));
  EllipseGeometry const& e = *arc.GetElementDescrCP()->ellipse;
  EXPECT_EQ(P(4, 0), e.center);
  EXPECT_EQ(DVec3d::From(4, 0, 0), e.vector0);
  EXPECT_EQ(DVec3d::From(0, 2, 0), e.vector90);
  EditElementHandle empty;
  // An empty handle is refused instead of being transformed.
  EXPECT_NE(SUCCESS, Handler::GetHandlerFor(LINE_ELM).ApplyTransform(empty, TransformInfo(stretch)));
}

TEST_F(CellsTest, TransformingACopyOfACellLeavesTheOriginalAsItWas) {
  EditElementHandle cell;
  MakeTable(cell);
  ASSERT_EQ(SUCCESS, NormalCellHeaderHandler::AddChildComplete(cell));
  // As a tool's dynamics do each frame: a copy, moved to the cursor.
  EditElementHandle copy(cell, true);
  ASSERT_EQ(SUCCESS, copy.GetHandler().ApplyTransform(copy, TransformInfo(Transform::From(P(100, 200)))));
  ASSERT_EQ(SUCCESS, cell.GetHandler().ApplyTransform(cell, TransformInfo(Transform::From(P(-1, -2)))));

  // Returns the translation part of a transform, which is where each cell and child transform
  // records the move.
  auto translation = [](Transform const& transform) {
    DPoint3d origin;
    transform.GetTranslation(origin);
    return origin;
  };
  MSElementDescrCP moved = copy.GetElementDescrCP();
  MSElementDescrCP original = cell.GetElementDescrCP();
  ExpectNear(P(100, 200), translation(*moved->cellTransform));
  ExpectNear(P(-1, -2), translation(*original->cellTransform));
  // Each of the two children carries its own cellTransform, textTransform and ellipse centre, and
  // each must follow only its own parent's move.
  for (size_t i = 0; i < 2; ++i) {
    ExpectNear(P(100, 200), translation(*moved->children[i]->cellTransform));
    ExpectNear(P(100, 200), translation(*moved->children[i]->textTransform));
    ExpectNear(P(100, 200), moved->children[i]->ellipse->center);
    ExpectNear(P(-1, -2), translation(*original->children[i]->cellTransform));
    ExpectNear(P(-1, -2), translation(*original->children[i]->textTransform));
    ExpectNear(P(-1, -2), original->children[i]->ellipse->center);
  }
  // The line's end (10, 0) plus (100, 200) gives (110, 200), and plus (-1, -2) gives (9, -2).
  ExpectNear(P(110, 200), moved->children[0]->points[1]);
  ExpectNear(P(9, -2), original->children[0]->points[1]);
}
