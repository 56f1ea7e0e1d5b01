#include "addin/export/ShapeKind.h"

#include "addin/export/PictureFiles.h"

namespace {

// Office's auto-shape types.
constexpr long kRectangle = 1;
constexpr long kRoundedRectangle = 5;
constexpr long kOctagon = 6;
constexpr long kIsoscelesTriangle = 7;
constexpr long kOval = 9;
constexpr long kHexagon = 10;
constexpr long kArc = 25;
constexpr long kRightArrow = 33;
constexpr long kLeftArrow = 34;
constexpr long kUpArrow = 35;
constexpr long kDownArrow = 36;

ShapeKind AutoShapeKindOf(long autoShapeType) {
  switch (autoShapeType) {
    case kRectangle:
    case kOval:
      return ShapeKind::kRectangleOrOval;
    case kRoundedRectangle:
      return ShapeKind::kRoundedRectangle;
    case kOctagon:
    case kIsoscelesTriangle:
    case kHexagon:
      return ShapeKind::kPolygon;
    case kArc:
    case kRightArrow:
    case kLeftArrow:
    case kUpArrow:
    case kDownArrow:
      return ShapeKind::kArcOrArrow;
    default:
      return ShapeKind::kOther;
  }
}

}  // namespace

ShapeKind ShapeKindOf(long shapeType, long autoShapeType, bool connector) {
  switch (shapeType) {
    case kShapeTypeGroup:
      return autoShapeType == kAutoShapeMixed ? ShapeKind::kGroup : ShapeKind::kOther;
    case kShapeTypeLine:
      return autoShapeType == kAutoShapeMixed ? ShapeKind::kLine : ShapeKind::kOther;
    case kShapeTypeChart:
      return autoShapeType == kAutoShapeMixed ? ShapeKind::kChart : ShapeKind::kOther;
    case kShapeTypePicture:
      return ShapeKind::kPicture;
    case kShapeTypeTextBox:
      return autoShapeType == kRectangle ? ShapeKind::kTextBox : ShapeKind::kOther;
    case kShapeTypeAutoShape:
      if (connector) return autoShapeType == kAutoShapeMixed ? ShapeKind::kConnector : ShapeKind::kOther;
      return AutoShapeKindOf(autoShapeType);
    default:
      return ShapeKind::kOther;
  }
}

bool ShapeKindHasText(ShapeKind kind) {
  return kind == ShapeKind::kRectangleOrOval || kind == ShapeKind::kRoundedRectangle ||
         kind == ShapeKind::kPolygon || kind == ShapeKind::kTextBox;
}
