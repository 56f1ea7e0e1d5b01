/*
 * Draws straight lines and connectors of a worksheet into the table's cell, with their arrowheads.
 * The constructor maps the object's box to two end points, negating top since y grows upward, and
 * uses the flip flags to choose which corners the line joins. Draw calls DrawArrowhead first,
 * which pulls each end back to where its arrowhead wants the line to stop, and only then draws the
 * segments. Every element turns by m_rotation about the midpoint of the unshortened end points.
 */
#include "app/model/shapes/LineShape.h"

#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/DrawPrimitives.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/shapes/ShapeTurning.h"

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

DPoint3d Midpoint(const DPoint3d& a, const DPoint3d& b) {
  return DPoint3d::From((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

}  // namespace

CLineShape::CLineShape(double left, double top, double width, double height, double rotation,
                       bool verticalFlip, bool horizontalFlip) {
  m_rotation = rotation;
  // For example left 10, top 5, width 20, height 8 gives x from 10 to 30 and y from -5 to -13.
  const double x0 = left, x1 = left + width, y0 = -top, y1 = -top - height;
  // With both flips the line runs from the bottom-right corner to the top-left one.
  if (verticalFlip && horizontalFlip) {
    m_start = DPoint3d::From(x1, y1), m_end = DPoint3d::From(x0, y0);
  } else if (verticalFlip) {
    m_start = DPoint3d::From(x0, y1), m_end = DPoint3d::From(x1, y0);
  } else if (horizontalFlip) {
    m_start = DPoint3d::From(x1, y0), m_end = DPoint3d::From(x0, y1);
  } else {
    m_start = DPoint3d::From(x0, y0), m_end = DPoint3d::From(x1, y1);
  }
}

void CLineShape::DrawArrowhead(EditElementHandle& cellElement, bool begin, DPoint3d& tip,
                               const DPoint3d& from, const DPoint3d& centre) {
  const std::int32_t style = begin ? m_beginArrowheadStyle : m_endArrowheadStyle;
  // With no arrowhead the end stays where it was.
  if (style == msoArrowheadNone) return;
  // The direction is taken from `from` towards the tip, so the head points outward along the line.
  CArrowShape arrow(tip, DirectionAngle(from, tip), style,
                    begin ? m_beginArrowheadWidth : m_endArrowheadWidth,
                    begin ? m_beginArrowheadLength : m_endArrowheadLength, m_lineWeight, m_rotation, centre);
  arrow.m_lineColor = m_lineColor;
  arrow.Draw(cellElement);
  // The caller's end point moves to where the line must stop: the triangle's base, the stealth
  // notch, or the tip itself for the other styles.
  tip = arrow.m_endPoint;
}

bool CLineShape::DrawSegment(EditElementHandle& cellElement, const DPoint3d& start, const DPoint3d& end,
                             const DPoint3d& centre) {
  EditElementHandle line;
  // Without a style name, SetDashStyle never set one, and the line is drawn solid.
  const std::int32_t style = m_lineStyleName.empty() ? 0 : m_lineStyleNumber;
  if (CreateLineChild(line, start, end, ShapeLevel(), NearestColorIndex(m_lineColor), ElementWeight(),
                      style) != SUCCESS)
    return false;
  TurnElement(line, m_rotation, centre);
  AddChild(cellElement, line);
  return true;
}

// A line whose outline Excel hides draws nothing, its arrowheads included.
int CLineShape::Draw(EditElementHandle& cellElement) {
  if (!ShapesImported() || !m_lineVisible) return 1;
  // The centre is taken before the ends are shortened, so the line and its arrowheads turn about
  // the same point.
  const DPoint3d centre = Midpoint(m_start, m_end);
  DPoint3d start = m_start, end = m_end;
  DrawArrowhead(cellElement, true, start, m_end, centre);
  DrawArrowhead(cellElement, false, end, m_start, centre);
  return DrawSegment(cellElement, start, end, centre) ? 1 : 0;
}

CConnectorShape::CConnectorShape(double left, double top, double width, double height, double rotation,
                                 bool verticalFlip, bool horizontalFlip, std::int32_t connectorType,
                                 double adjustment)
    : CLineShape(left, top, width, height, rotation, verticalFlip, horizontalFlip),
      m_connectorType(connectorType),
      m_adjustment(adjustment) {
  // The box is kept in the table's plane, top negated as the end points are; the elbow below reads
  // m_width.
  m_left = left;
  m_top = -top;
  m_width = width;
  m_height = height;
}

int CConnectorShape::Draw(EditElementHandle& cellElement) {
  if (!ShapesImported()) return 1;
  // A straight connector is drawn as a plain line, and 1 is returned whatever that draw gives.
  if (m_connectorType == msoConnectorStraight) {
    CLineShape::Draw(cellElement);
    return 1;
  }
  if (!m_lineVisible) return 1;
  const DPoint3d centre = Midpoint(m_start, m_end);
  // The vertical leg's x: for example start.x 10, adjustment 0.5 and width 20 give 20.
  const double middle = m_start.x + m_adjustment * m_width;
  // An elbow of three legs: across at the start's y, down or up at `middle`, then across to the
  // end.
  DPoint3d points[4] = {m_start, DPoint3d::From(middle, m_start.y, m_start.z),
                        DPoint3d::From(middle, m_end.y, m_start.z), m_end};
  // Each arrowhead points along its own leg, from the bend towards the end.
  DrawArrowhead(cellElement, true, points[0], points[1], centre);
  DrawArrowhead(cellElement, false, points[3], points[2], centre);
  // A leg that cannot be created is skipped; the connector still returns 1.
  for (int i = 0; i < 3; ++i) DrawSegment(cellElement, points[i], points[i + 1], centre);
  return 1;
}
