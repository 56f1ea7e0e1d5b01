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

ShapeKind ShapeKindOf(long shapeType, long autoShapeType, bool connector);

// Rectangles, ovals, rounded rectangles, octagons, triangles, hexagons and text boxes.
bool ShapeKindHasText(ShapeKind kind);
