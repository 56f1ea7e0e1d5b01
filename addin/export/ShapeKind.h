#pragma once
// What a drawing object is, by Office's shape type and auto-shape type, and so which of its
// properties travel in its record.

enum class ShapeKind {
  kGroup,             // sent as its members
  kLine,              // arrowheads
  kConnector,         // arrowheads and connector type
  kRectangleOrOval,   // text
  kRoundedRectangle,  // one adjustment, text
  kPolygon,           // octagon, isosceles triangle, hexagon: one adjustment when it has one, text
  kArcOrArrow,        // arc and the four block arrows: two adjustments
  kTextBox,           // text
  kPicture,           // image file
  kChart,             // image file
  kOther,             // geometry only
};

// Office's shape types (ShapeType) the kinds are told by; pictures and charts in PictureFiles.h.
inline constexpr long kShapeTypeAutoShape = 1;
inline constexpr long kShapeTypeGroup = 6;
inline constexpr long kShapeTypeLine = 9;
inline constexpr long kShapeTypeTextBox = 17;
// The auto-shape type of objects that have none of their own.
inline constexpr long kAutoShapeMixed = -2;

ShapeKind ShapeKindOf(long shapeType, long autoShapeType, bool connector);

// Rectangles, ovals, rounded rectangles, octagons, triangles, hexagons and text boxes.
bool ShapeKindHasText(ShapeKind kind);
