/*
 * Sorts a drawing object into a ShapeKind from its Office shape type, auto-shape type and
 * connector flag; ShapeKindHasText then tells which of those kinds carry text.
 */
#include "addin/export/ShapeKind.h"

#include <mso.h>

namespace {

// Handles auto shapes that are not connectors: for example msoShapeOctagon gives kPolygon, and any
// auto-shape type not listed falls to kOther.
ShapeKind AutoShapeKindOf(long autoShapeType) {
  switch (autoShapeType) {
    case msoShapeRectangle:
    case msoShapeOval:
      return ShapeKind::kRectangleOrOval;
    case msoShapeRoundedRectangle:
      return ShapeKind::kRoundedRectangle;
    case msoShapeOctagon:
    case msoShapeIsoscelesTriangle:
    case msoShapeHexagon:
      return ShapeKind::kPolygon;
    case msoShapeArc:
    case msoShapeRightArrow:
    case msoShapeLeftArrow:
    case msoShapeUpArrow:
    case msoShapeDownArrow:
      return ShapeKind::kArcOrArrow;
    default:
      return ShapeKind::kOther;
  }
}

}  // namespace

ShapeKind ShapeKindOf(long shapeType, long autoShapeType, bool connector) {
  // Groups, lines and charts count only when the auto-shape type is msoShapeMixed, and a text box
  // only when it is msoShapeRectangle; a picture counts whatever its auto-shape type.
  switch (shapeType) {
    case msoGroup:
      return autoShapeType == msoShapeMixed ? ShapeKind::kGroup : ShapeKind::kOther;
    case msoLine:
      return autoShapeType == msoShapeMixed ? ShapeKind::kLine : ShapeKind::kOther;
    case msoChart:
      return autoShapeType == msoShapeMixed ? ShapeKind::kChart : ShapeKind::kOther;
    case msoPicture:
      return ShapeKind::kPicture;
    case msoTextBox:
      return autoShapeType == msoShapeRectangle ? ShapeKind::kTextBox : ShapeKind::kOther;
    case msoAutoShape:
      if (connector) return autoShapeType == msoShapeMixed ? ShapeKind::kConnector : ShapeKind::kOther;
      return AutoShapeKindOf(autoShapeType);
    default:
      return ShapeKind::kOther;
  }
}

bool ShapeKindHasText(ShapeKind kind) {
  return kind == ShapeKind::kRectangleOrOval || kind == ShapeKind::kRoundedRectangle ||
         kind == ShapeKind::kPolygon || kind == ShapeKind::kTextBox;
}
