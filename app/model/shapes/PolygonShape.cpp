/*
 * Builds the vertices of closed AutoShapes from Excel's box, rotation and adjustments, then draws
 * them into a cell. The constructor negates the top so that y grows upward. For each shape type it
 * fills m_vertices as a ring whose last point repeats the first, and unknown types leave it empty.
 * Draw refuses fewer than four vertices and sends a nine-point rounded rectangle to its own lines
 * and arcs. Every other shape gets a fill and an outline from the shared vertex list.
 */
#include "app/model/shapes/PolygonShape.h"

#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/DrawPrimitives.h"
#include "app/model/drawing/Geometry.h"

#include <Mstn/MdlApi/mscons.h>

#include <algorithm>
#include <cmath>

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

DPoint3d Add(const DPoint3d& p, const DVec3d& v, double k) {
  return DPoint3d::From(p.x + v.x * k, p.y + v.y * k, p.z);
}

DVec3d Direction(double radians) {
  return DVec3d::From(std::cos(radians), std::sin(radians));
}

// Outline of a block arrow. f points from tail to tip and s across it, with length and across
// swapped for up and down arrows. t is the shaft's half width, g the shaft's length, and k how far
// the head reaches past the shaft. For a right arrow in version 12 with w = 100, h = 40, a1 = a2 =
// 0.5 and theta = 0: t = 10, k = 10 and g = 80. Relative to the centre, the shaft runs from (-50,
// 10) to (30, 10), the head reaches out to (30, 20), and the tip is at (50, 0).
std::vector<DPoint3d> BlockArrow(std::int32_t type, std::int32_t version, const DPoint3d& centre, double w,
                                 double h, double theta, double a1, double a2) {
  DVec3d f, s;
  double length = w, across = h;
  switch (type) {
    case msoShapeRightArrow:
      f = Direction(theta), s = Direction(theta + kPi / 2);
      break;
    case msoShapeLeftArrow:
      f = Direction(theta + kPi), s = Direction(theta - kPi / 2);
      break;
    case msoShapeUpArrow:
      f = Direction(theta + kPi / 2), s = Direction(theta + kPi), length = h, across = w;
      break;
    default:
      f = Direction(theta - kPi / 2), s = Direction(theta), length = h, across = w;
      break;
  }
  const bool left = type == msoShapeLeftArrow;
  double t = 0, g = 0, k = 0;
  // From version 12, a1 sets the shaft width and a2 sets the head length against the shorter side.
  // Before version 12, a2 sets the shaft and a1 sets where the head starts.
  if (version >= 12) {
    t = (left ? 1 - a1 : a1) * across / 2;
    k = (left ? a1 : 1 - a1) * across / 2;
    g = length - a2 * std::min(w, h);
  } else {
    t = (0.5 - a2) * across;
    k = a2 * across;
    g = (left ? 1 - a1 : a1) * length;
  }
  const DPoint3d tail = Add(centre, f, -length / 2);
  const DPoint3d p1 = Add(tail, s, t), p2 = Add(p1, f, g), p3 = Add(p2, s, k),
                 p4 = Add(centre, f, length / 2);
  const DPoint3d p5 = Add(tail, s, -t), p6 = Add(p5, f, g), p7 = Add(p6, s, -k);
  // One side, then the tip, then the other side in reverse, closed on p1: eight points.
  return {p1, p2, p3, p4, p7, p6, p5, p1};
}

}  // namespace

CPolygonShape::CPolygonShape(std::int32_t excelVersion, double left, double top, double width, double height,
                             double rotation, double adjustment1, double adjustment2,
                             std::int32_t autoShapeType) {
  m_excelVersion = excelVersion;
  m_autoShapeType = autoShapeType;
  m_left = left;
  m_top = -top;
  m_width = width;
  m_height = height;
  const double x = left, y = -top, w = width, h = height;
  const DPoint3d c = DPoint3d::From(x + w / 2, y - h / 2);
  auto P = [](double px, double py) { return DPoint3d::From(px, py); };
  switch (autoShapeType) {
    case msoShapeRectangle: {
      const double turn = rotation * fc_piover180;
      // Each corner is turned about the centre by taking its distance and angle from the centre
      // and adding the turn.
      for (const DPoint3d& corner : {P(x, y), P(x + w, y), P(x + w, y - h), P(x, y - h), P(x, y)}) {
        const double rho = std::hypot(corner.x - c.x, corner.y - c.y);
        const double alpha = std::atan2(corner.y - c.y, corner.x - c.x);
        m_vertices.push_back(P(c.x + rho * std::cos(alpha + turn), c.y + rho * std::sin(alpha + turn)));
      }
      break;
    }
    case msoShapeRoundedRectangle: {
      // The corner radius is the shorter side times |adjustment1|. The nine points are the ends of
      // the four sides, starting with the top side, and DrawRoundedRectangle reads them in pairs.
      const double r = std::min(w, h) * std::abs(adjustment1);
      m_vertices = {P(x + r, y),         P(x + w - r, y),     P(x + w, y - r),
                    P(x + w, y - h + r), P(x + w - r, y - h), P(x + r, y - h),
                    P(x, y - h + r),     P(x, y - r),         P(x + r, y)};
      m_centre = c;
      break;
    }
    case msoShapeOctagon: {
      const double d = adjustment1 * std::min(w, h);
      m_vertices = {P(x + d, y),           P(x + w - d, y),     P(x + w, y - d),
                    P(x + w, y - (h - d)), P(x + w - d, y - h), P(x + d, y - h),
                    P(x, y - (h - d)),     P(x, y - d),         P(x + d, y)};
      break;
    }
    case msoShapeIsoscelesTriangle:
      m_vertices = {P(x + w * adjustment1, y), P(x + w, y - h), P(x, y - h), P(x + w * adjustment1, y)};
      break;
    case msoShapeHexagon: {
      const double d = adjustment1 * std::min(w, h);
      m_vertices = {P(x, y - h / 2),     P(x + d, y),     P(x + w - d, y), P(x + w, y - h / 2),
                    P(x + w - d, y - h), P(x + d, y - h), P(x, y - h / 2)};
      break;
    }
    case msoShapeRightArrow:
    case msoShapeLeftArrow:
    case msoShapeUpArrow:
    case msoShapeDownArrow:
      m_vertices =
          BlockArrow(autoShapeType, excelVersion, c, w, h, rotation * fc_piover180, adjustment1, adjustment2);
      break;
    default:
      break;
  }
}

int CPolygonShape::Draw(EditElementHandle& cellElement) {
  if (!ShapesImported()) return 1;
  // A triangle's four points are the fewest that pass; types without vertices return 0.
  if (m_vertices.size() < 4) return 0;
  if (m_autoShapeType == msoShapeRoundedRectangle && m_vertices.size() == 9)
    return DrawRoundedRectangle(cellElement);
  return DrawOutline(cellElement);
}

int CPolygonShape::DrawOutline(EditElementHandle& cellElement) {
  const std::uint32_t weight = ElementWeight();
  if (std::abs(m_fillTransparency) <= 1e-6 && m_fillVisible && m_fillColor < kWhite) {
    EditElementHandle fill;
    if (CreateFilledShapeChild(fill, m_vertices.data(), m_vertices.size(), true, ShapeLevel(),
                               NearestColorIndex(m_fillColor), weight) == SUCCESS)
      AddChild(cellElement, fill);
  }
  if (m_lineVisible) {
    EditElementHandle outline;
    if (CreateFilledShapeChild(outline, m_vertices.data(), m_vertices.size(), false, ShapeLevel(),
                               NearestColorIndex(m_lineColor), weight) == SUCCESS)
      AddChild(cellElement, outline);
  }
  return 1;
}

// The four sides and the quarter arcs that round its corners, drawn only when the outline shows.
int CPolygonShape::DrawRoundedRectangle(EditElementHandle& cellElement) {
  if (!m_lineVisible) return 1;
  const std::uint32_t color = NearestColorIndex(m_lineColor);
  const std::uint32_t weight = ElementWeight();
  const std::vector<DPoint3d>& v = m_vertices;
  for (std::size_t side = 0; side < 4; ++side) {
    EditElementHandle line;
    if (CreateLineChild(line, v[2 * side], v[2 * side + 1], ShapeLevel(), color, weight, 0) == SUCCESS)
      AddChild(cellElement, line);
  }
  // The radius is recovered as the top side's left end minus the left side's upper end: (x + r) -
  // x.
  const double r = v[0].x - v[7].x;
  if (r <= 1e-6) return 1;
  // Each corner arc runs from the end of one side to the start of the next, about the point r in
  // from both.
  const DPoint3d centres[4] = {DPoint3d::From(v[1].x, v[2].y), DPoint3d::From(v[4].x, v[3].y),
                               DPoint3d::From(v[5].x, v[6].y), DPoint3d::From(v[0].x, v[7].y)};
  // Each arc sweeps pi/2 counterclockwise from its start. The top right arc runs from angle 0, at
  // (x + w, y - r), up to (x + w - r, y), where the top side ends.
  const double starts[4] = {0, -kPi / 2, kPi, kPi / 2};
  for (int corner = 0; corner < 4; ++corner) {
    EditElementHandle arc;
    if (CreateArcChild(arc, centres[corner], r, r, starts[corner], kPi / 2, ShapeLevel(), color, weight) ==
        SUCCESS)
      AddChild(cellElement, arc);
  }
  return 1;
}
