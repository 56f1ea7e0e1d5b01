/*
 * Exercises the element handlers and the active model's element store. Each test starts from a
 * reset session, builds lines, shapes, ellipses or arcs, and checks the stored descriptor: its
 * points or ellipse geometry, its symbology, its id and whether it is persistent. Later tests add,
 * delete, copy and replace elements, and check that ids are unique and not reused after a delete.
 * An id already stored in a descriptor is kept when free. A failing create call must leave a
 * handle's earlier content in place.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "MstnTestSession.h"

namespace {

// Builds a point in the z = 0 plane, since the active model is 2D.
DPoint3d P(double x, double y) {
  return DPoint3d::From(x, y, 0);
}

BentleyStatus MakeLine(EditElementHandleR eeh, DPoint3d a, DPoint3d b) {
  return LineHandler::CreateLineElement(eeh, nullptr, DSegment3d::From(a, b), false, Model());
}

}  // namespace

using ElementsTest = MstnTest;

TEST_F(ElementsTest, HandlersBuildEachKindWithDefaultSymbology) {
  EditElementHandle line, shape, ellipse, arc;
  ASSERT_EQ(SUCCESS, MakeLine(line, P(0, 0), P(10, 5)));
  DPoint3d corners[] = {P(0, 0), P(4, 0), P(4, 3)};
  ASSERT_EQ(SUCCESS, ShapeHandler::CreateShapeElement(shape, nullptr, corners, 3, false, Model()));
  // Axes 4 and 2 turned by pi/2: the primary axis (4,0) becomes (0,4) and the secondary (0,2)
  // becomes (-2,0), as checked below. A full ellipse sweeps 2*pi.
  ASSERT_EQ(SUCCESS, EllipseHandler::CreateEllipseElement(ellipse, nullptr, P(5, 5), 4, 2,
                                                          std::numbers::pi / 2, false, Model()));
  ASSERT_EQ(SUCCESS, ArcHandler::CreateArcElement(arc, nullptr, P(1, 1), 3, 3, 0, 0.5, -1.0, false, Model()));

  EXPECT_EQ(LINE_ELM, line.GetElementType());
  EXPECT_EQ((std::vector<DPoint3d>{P(0, 0), P(10, 5)}), line.GetElementDescrCP()->points);
  // A shape is closed by repeating its first corner after the last, so 3 corners give 4 points.
  EXPECT_EQ((std::vector<DPoint3d>{P(0, 0), P(4, 0), P(4, 3), P(0, 0)}), shape.GetElementDescrCP()->points);
  EllipseGeometry const& e = *ellipse.GetElementDescrCP()->ellipse;
  EXPECT_EQ(P(5, 5), e.center);
  // Near rather than equal, because turning by pi/2 leaves rounding in the components.
  EXPECT_NEAR(0, e.vector0.x, 1e-12);
  EXPECT_NEAR(4, e.vector0.y, 1e-12);
  EXPECT_NEAR(-2, e.vector90.x, 1e-12);
  EXPECT_NEAR(2 * std::numbers::pi, e.sweep, 1e-15);
  // The arc keeps start and sweep as given, and a negative sweep is accepted.
  EXPECT_EQ(0.5, arc.GetElementDescrCP()->ellipse->start);
  EXPECT_EQ(-1.0, arc.GetElementDescrCP()->ellipse->sweep);
  // No template was given, so each element has the default symbology. None has been added to a
  // model, so none has an id or is persistent.
  for (EditElementHandle* eeh : {&line, &shape, &ellipse, &arc}) {
    EXPECT_EQ(ElementSymbology{}, eeh->GetElementDescrCP()->symbology);
    EXPECT_EQ(INVALID_ELEMENTID, eeh->GetElementId());
    EXPECT_FALSE(eeh->IsPersistent());
  }
  EXPECT_EQ(LEVEL_DEFAULT_LEVEL_ID, ElementSymbology{}.level);
}

TEST_F(ElementsTest, CreationFailsOnBadInputAndLeavesTheHandleAsItWas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  DgnModelP model3d = File().CreateModel(L"Solid", true);
  ASSERT_NE(nullptr, model3d);
  // Three entries but only two distinct corners, since the first and last are equal.
  DPoint3d twoCorners[] = {P(0, 0), P(1, 0), P(0, 0)};
  DPoint3d square[] = {P(0, 0), P(1, 0), P(1, 1)};
  struct Case {
    const char* name;
    std::function<BentleyStatus(EditElementHandleR)> create;
  };
  const Case cases[] = {
      {"line into a 3D model as 2D",
       [&](EditElementHandleR e) {
         return LineHandler::CreateLineElement(e, nullptr, DSegment3d::From(P(0, 0), P(1, 1)), false,
                                               *model3d);
       }},
      {"line not finite", [&](EditElementHandleR e) { return MakeLine(e, P(nan, 0), P(1, 1)); }},
      {"shape of two corners",
       [&](EditElementHandleR e) {
         return ShapeHandler::CreateShapeElement(e, nullptr, twoCorners, 3, false, Model());
       }},
      {"shape without points",
       [&](EditElementHandleR e) {
         return ShapeHandler::CreateShapeElement(e, nullptr, nullptr, 3, false, Model());
       }},
      {"shape as 3D",
       [&](EditElementHandleR e) {
         return ShapeHandler::CreateShapeElement(e, nullptr, square, 3, true, Model());
       }},
      {"ellipse of zero axis",
       [&](EditElementHandleR e) {
         return EllipseHandler::CreateEllipseElement(e, nullptr, P(0, 0), 0, 1, 0, false, Model());
       }},
      {"ellipse of negative axis",
       [&](EditElementHandleR e) {
         return EllipseHandler::CreateEllipseElement(e, nullptr, P(0, 0), 1, -1, 0, false, Model());
       }},
      {"arc of zero sweep",
       [&](EditElementHandleR e) {
         return ArcHandler::CreateArcElement(e, nullptr, P(0, 0), 1, 1, 0, 0, 0, false, Model());
       }},
      {"arc of nan start",
       [&](EditElementHandleR e) {
         return ArcHandler::CreateArcElement(e, nullptr, P(0, 0), 1, 1, 0, nan, 1, false, Model());
       }},
  };
  // Each case starts from a handle that already holds a line from (7,7). A failed create that kept
  // that first point has left the handle as it was.
  for (Case const& c : cases) {
    EditElementHandle eeh;
    ASSERT_EQ(SUCCESS, MakeLine(eeh, P(7, 7), P(8, 8)));
    EXPECT_EQ(ERROR, c.create(eeh)) << c.name;
    EXPECT_EQ(P(7, 7), eeh.GetElementDescrCP()->points[0]) << c.name;
  }
  // Every point gets its own x so that no two are equal, and the call is still expected to fail at
  // 5001 points.
  std::vector<DPoint3d> tooMany(5001, P(0, 0));
  for (size_t i = 0; i < tooMany.size(); ++i) tooMany[i].x = double(i);
  EditElementHandle big;
  EXPECT_EQ(ERROR,
            ShapeHandler::CreateShapeElement(big, nullptr, tooMany.data(), tooMany.size(), false, Model()));
}

TEST_F(ElementsTest, TemplateLendsItsSymbologyAndSetterChangesIt) {
  EditElementHandle first;
  ASSERT_EQ(SUCCESS, MakeLine(first, P(0, 0), P(1, 0)));
  ElementPropertiesSetterPtr setter = ElementPropertiesSetter::Create();
  setter->SetColor(COLOR_BYLEVEL);
  // -1 cast to UInt32 wraps to 0xFFFFFFFF, the weight expected below.
  setter->SetWeight(static_cast<UInt32>(-1));
  setter->SetLevel(70);
  setter->SetLinestyle(3, nullptr);
  ASSERT_TRUE(setter->Apply(first));
  // The braces give level, colour, weight and line style in that order. The colour-only apply
  // below changes just the second of them.
  EXPECT_EQ((ElementSymbology{70, 0xFFFFFFFF, 0xFFFFFFFF, 3}), first.GetElementDescrCP()->symbology);

  EditElementHandle second;
  // Passing &first as the template gives the new line first's symbology.
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(second, &first, DSegment3d::From(P(0, 0), P(0, 1)), false,
                                                    Model()));
  EXPECT_EQ(first.GetElementDescrCP()->symbology, second.GetElementDescrCP()->symbology);

  // Only the colour was set on this setter, so applying it changes the colour and keeps level,
  // weight and style.
  ElementPropertiesSetter colourOnly;
  colourOnly.SetColor(5);
  ASSERT_TRUE(colourOnly.Apply(second));
  EXPECT_EQ((ElementSymbology{70, 5, 0xFFFFFFFF, 3}), second.GetElementDescrCP()->symbology);
  EditElementHandle empty;
  // Applying to a handle that holds no element returns false.
  EXPECT_FALSE(colourOnly.Apply(empty));
}

TEST_F(ElementsTest, ModelKeepsElementsInOrderWithUniqueIdsNeverReused) {
  EditElementHandle a, b, c;
  ASSERT_EQ(SUCCESS, MakeLine(a, P(0, 0), P(1, 0)));
  ASSERT_EQ(SUCCESS, MakeLine(b, P(0, 0), P(2, 0)));
  ASSERT_EQ(SUCCESS, MakeLine(c, P(0, 0), P(3, 0)));
  ASSERT_EQ(SUCCESS, a.AddToModel());
  ASSERT_EQ(SUCCESS, b.AddToModel());
  ElementId idA = a.GetElementId(), idB = b.GetElementId();
  EXPECT_NE(INVALID_ELEMENTID, idA);
  EXPECT_NE(idA, idB);
  EXPECT_TRUE(a.IsPersistent());

  // After a delete the handle is invalid and a second delete fails. The next element added gets a
  // new id, not b's freed one.
  ASSERT_EQ(SUCCESS, b.DeleteFromModel());
  EXPECT_FALSE(b.IsValid());
  EXPECT_NE(SUCCESS, b.DeleteFromModel());
  ASSERT_EQ(SUCCESS, c.AddToModel());
  EXPECT_NE(idB, c.GetElementId());
  // The model lists elements in the order they were added, with the deleted one gone.
  std::vector<ElementRefP> elements = Model().GetElements();
  ASSERT_EQ(2u, elements.size());
  EXPECT_EQ(idA, elements[0]->GetElementId());
  EXPECT_EQ(c.GetElementId(), elements[1]->GetElementId());

  // A lookup by id finds a live element but not a deleted one.
  EXPECT_TRUE(ElementHandle(idA, mdlModelRef_getActive()).IsValid());
  EXPECT_FALSE(ElementHandle(idB, mdlModelRef_getActive()).IsValid());
  EXPECT_EQ(nullptr, Model().FindElementById(idB));
}

TEST_F(ElementsTest, CopiesOfAPlacedElementGetTheirOwnIdAndReplaceKeepsIdAndPlace) {
  EditElementHandle original, other;
  ASSERT_EQ(SUCCESS, MakeLine(original, P(0, 0), P(1, 0)));
  ASSERT_EQ(SUCCESS, original.AddToModel());
  ASSERT_EQ(SUCCESS, MakeLine(other, P(5, 5), P(6, 6)));
  ASSERT_EQ(SUCCESS, other.AddToModel());

  EditElementHandle copy(original, true);
  // Editing the copy's points leaves the stored original as it was, which is checked through a
  // fresh handle on its ref.
  copy.GetElementDescrP()->points[1] = P(9, 0);
  EXPECT_EQ(P(1, 0), ElementHandle(original.GetElementRef()).GetElementDescrCP()->points[1]);
  EditElementHandle duplicate(original, true);
  // The duplicate is given the model before it is added, and it gets an id other than the
  // original's.
  duplicate.SetModelRef(&Model());
  ASSERT_EQ(SUCCESS, duplicate.AddToModel());
  EXPECT_NE(original.GetElementId(), duplicate.GetElementId());

  // Replacing puts the copy's content in the original's place. The model still holds 3 elements,
  // and the first keeps the original's id but now ends at (9,0).
  ASSERT_EQ(SUCCESS, copy.ReplaceInModel(original.GetElementRef()));
  std::vector<ElementRefP> elements = Model().GetElements();
  ASSERT_EQ(3u, elements.size());
  EXPECT_EQ(original.GetElementId(), elements[0]->GetElementId());
  EXPECT_EQ(P(9, 0), elements[0]->GetElementDescrCP()->points[1]);
}

TEST_F(ElementsTest, AddingNeedsAModelAndAMatchingKind) {
  EditElementHandle orphan;
  // A handle with no element and no model cannot be added.
  EXPECT_NE(SUCCESS, orphan.AddToModel());
  EditElementHandle line;
  ASSERT_EQ(SUCCESS, MakeLine(line, P(0, 0), P(1, 0)));
  // A 2D line cannot be added to a 3D model.
  line.SetModelRef(File().CreateModel(L"Solid", true));
  EXPECT_NE(SUCCESS, line.AddToModel());
  // A second model named "SOLID", differing from "Solid" only in case, is refused.
  EXPECT_TRUE(File().CreateModel(L"SOLID", false) == nullptr);
}

TEST_F(ElementsTest, ElementsOfALoadedFileKeepTheirStoredIds) {
  MSElementDescr stored;
  stored.type = LINE_ELM;
  stored.points = {P(0, 0), P(1, 1)};
  // A descriptor already carrying id 500 keeps it when added directly. A second add with the same
  // id is given another one.
  stored.elementId = 500;
  ElementRefP kept = Model().AddElement(stored);
  ASSERT_NE(nullptr, kept);
  EXPECT_EQ(500u, kept->GetElementId());
  ElementRefP clash = Model().AddElement(stored);
  ASSERT_NE(nullptr, clash);
  EXPECT_NE(500u, clash->GetElementId());
  // Rasters draw from the same ids, so a raster asking for 500 is given another one.
  RasterAttachmentData raster;
  raster.elementId = 500;
  EXPECT_NE(500u, Model().AddRaster(raster));
  // A 3D descriptor is refused by the 2D model.
  stored.is3d = true;
  EXPECT_EQ(nullptr, Model().AddElement(stored));
}
