/*
 * Turns Excel's oval and arc AutoShapes into ellipse and arc elements added as children of a cell.
 * The constructors negate Excel's top so that y grows upward, and store a centre and radii that
 * Draw reads to create the elements. For an arc, the two angles are sorted and flipped,
 * FindEllipse recovers the whole ellipse the arc lies on, and ParametricAngle turns each angle
 * into that ellipse's parameter.
 */
#include "app/model/shapes/OvalShape.h"

#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/DrawPrimitives.h"
#include "app/model/drawing/Geometry.h"

#include <Mstn/MdlApi/mscons.h>
#include <Mstn/MdlApi/msdefs.h>
#include <Mstn/MdlApi/msoutput.fdf>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr double kAngleTolerance = 1e-6;

bool IsZero(double value) {
  return std::abs(value) <= 1e-6;
}

struct Ellipse {
  double a = 0, b = 0, cx = 0, cy = 0;
};

// The whole ellipse the arc belongs to, in Excel's frame (y downward), from the quadrants of its
// two angles.
Ellipse FindEllipse(double x, double y, double W, double H, double phi1, double phi2) {
  const int q1 = ArcQuadrant(phi1), q2 = ArcQuadrant(phi2);
  Ellipse e{W / 2, H / 2, x + W / 2, y + H / 2};
  // A non-finite angle gives quadrant 0 and an empty ellipse, so the arc gets zero radii and
  // CArcShape::Draw returns 0.
  if (q1 == 0 || q2 == 0) return Ellipse{};
  const double r1 = phi1 * kPi / 180, r2 = phi2 * kPi / 180;
  const double c1 = std::abs(std::cos(r1)), s1 = std::abs(std::sin(r1));
  const double c2 = std::abs(std::cos(r2)), s2 = std::abs(std::sin(r2));
  // Rows that hold only for the second angle above the first; equal angles keep the box's ellipse.
  const bool ordered = phi2 > phi1 + kAngleTolerance;
  double& a = e.a;
  double& b = e.b;
  // The row is picked by q1 * 10 + q2 and sets the radii and centre from the absolute cosines and
  // sines. For phi1 = 0 and phi2 = 90 (case 12): c1 = 1 and c2 is about 0, so a = W, b = H, and
  // the centre is (x, y + H), the box's lower left corner in this y-downward frame.
  switch (q1 * 10 + q2) {
    case 11:
      if (ordered) a = W / c1, b = H / s2, e.cx = x, e.cy = y + H;
      break;
    case 12:
      a = W / (c1 + c2), b = H, e.cx = x + a * c2, e.cy = y + H;
      break;
    case 13:
      a = W / (c1 + 1), b = H / (s2 + 1), e.cx = x + a, e.cy = y + b;
      break;
    case 14:
      a = W / (std::max(c1, c2) + 1), b = H / 2, e.cx = x + a, e.cy = y + b;
      break;
    case 21:
      a = W / 2, b = H / (std::max(s1, s2) + 1), e.cx = x + a, e.cy = y + b * std::max(s1, s2);
      break;
    case 22:
      if (ordered) a = W / c2, b = H / s1, e.cx = x + a * c2, e.cy = y + b * s1;
      break;
    case 23:
      a = W, b = H / (s1 + s2), e.cx = x + W, e.cy = y + b * s1;
      break;
    case 24:
      a = W / (c2 + 1), b = H / (s1 + 1), e.cx = x + a, e.cy = y + b * s1;
      break;
    case 31:
      a = W / (c1 + 1), b = H / (s2 + 1), e.cx = x + a * c1, e.cy = y + b * s2;
      break;
    case 32:
      a = W / (std::max(c1, c2) + 1), b = H / 2, e.cx = x + a * std::max(c1, c2), e.cy = y + b;
      break;
    case 33:
      if (ordered) a = W / c1, b = H / s2, e.cx = x + W, e.cy = y;
      break;
    case 34:
      a = W / (c1 + c2), b = H, e.cx = x + a * c1, e.cy = y;
      break;
    case 41:
      a = W, b = H / (s1 + s2), e.cx = x, e.cy = y + b * s2;
      break;
    case 42:
      a = W / (c2 + 1), b = H / (s1 + 1), e.cx = x + a * c2, e.cy = y + b;
      break;
    case 43:
      a = W / 2, b = H / (std::max(s1, s2) + 1), e.cx = x + a, e.cy = y + b;
      break;
    case 44:
      if (ordered) a = W / c2, b = H / s1, e.cx = x, e.cy = y;
      break;
    default:
      break;
  }
  return e;
}

double ParametricAngle(double phi, double a, double b) {
  const double radians = phi * kPi / 180;
  // atan only returns values in (-pi/2, pi/2), so angles beyond ±90 degrees are moved by pi: phi =
  // 135 with a = b gives atan(-1) = -pi/4, then 3pi/4.
  double t = std::atan(b * std::sin(radians) / (a * std::cos(radians)));
  if (phi < -90 - kAngleTolerance) t -= kPi;
  if (phi > 90 + kAngleTolerance) t += kPi;
  return t;
}

}  // namespace

int ArcQuadrant(double degrees) {
  double phi = degrees;
  if (!std::isfinite(phi)) {
    mdlOutput_printf(MSG_MESSAGE, L"Failed to round the angle: %f.", degrees);
    return 0;
  }
  // fmod keeps the sign, so the angle first lands in (-360, 360) and is then shifted into about
  // [-180, 180): 270 becomes -90 (quadrant 4) and -200 becomes 160 (quadrant 2). Each bound sits
  // 1e-6 low, so 89.9999999 counts as quadrant 2.
  phi = std::fmod(phi, 360.0);
  if (phi >= 180 - kAngleTolerance) phi -= 360;
  if (phi < -180 - kAngleTolerance) phi += 360;
  if (phi >= -kAngleTolerance && phi < 90 - kAngleTolerance) return 1;
  if (phi >= 90 - kAngleTolerance && phi < 180 - kAngleTolerance) return 2;
  if (phi >= -180 - kAngleTolerance && phi < -90 - kAngleTolerance) return 3;
  if (phi >= -90 - kAngleTolerance && phi < -kAngleTolerance) return 4;
  mdlOutput_printf(MSG_MESSAGE, L"Failed to round the angle: %f.", degrees);
  return 0;
}

COvalShape::COvalShape(double left, double top, double width, double height, double rotation) {
  m_left = left;
  m_top = -top;
  m_width = width;
  m_height = height;
  m_centre = DPoint3d::From(left + width / 2, -top - height / 2);
  m_xRadius = width / 2;
  m_yRadius = height / 2;
  m_ellipseRotation = rotation * fc_piover180;
}

// A visible fill draws in the fill colour, and a visible outline over it, as polygons draw.
int COvalShape::Draw(EditElementHandle& cellElement) {
  // Returns 1 without drawing when shapes are not imported, 0 for a zero radius, and 1 even when
  // an element could not be made.
  if (!ShapesImported()) return 1;
  if (IsZero(m_xRadius) || IsZero(m_yRadius)) return 0;
  if (m_fillTransparency <= 1e-6 && m_fillVisible && m_fillColor != kWhite) {
    EditElementHandle fill;
    if (CreateFilledEllipseChild(fill, m_centre, m_xRadius, m_yRadius, m_ellipseRotation, true, ShapeLevel(),
                                 NearestColorIndex(m_fillColor), ElementWeight()) == SUCCESS)
      AddChild(cellElement, fill);
  }
  if (m_lineVisible) {
    EditElementHandle outline;
    if (CreateFilledEllipseChild(outline, m_centre, m_xRadius, m_yRadius, m_ellipseRotation, false,
                                 ShapeLevel(), NearestColorIndex(m_lineColor), ElementWeight()) == SUCCESS)
      AddChild(cellElement, outline);
  }
  return 1;
}

CArcShape::CArcShape(double left, double top, double width, double height, double /*rotation*/,
                     double adjustment1, double adjustment2, bool verticalFlip, bool horizontalFlip) {
  // Rotation is not used. After sorting, each flip reflects both angles and then swaps them so
  // they stay ascending: a vertical flip turns 10 and 30 into -30 and -10.
  double phi1 = adjustment1, phi2 = adjustment2;
  if (phi1 > phi2 + kAngleTolerance) std::swap(phi1, phi2);
  if (verticalFlip) {
    phi1 = -phi1, phi2 = -phi2;
    std::swap(phi1, phi2);
  }
  if (horizontalFlip) {
    // Mirrors across the vertical axis: 30 becomes 150, -30 becomes -150, and 0 becomes -180.
    auto mirror = [](double phi) { return phi > 0 ? 180 - phi : -180 - phi; };
    phi1 = mirror(phi1), phi2 = mirror(phi2);
    std::swap(phi1, phi2);
  }
  const Ellipse e = FindEllipse(left, top, width, height, phi1, phi2);
  // The stored box is the whole ellipse's, not Excel's box, with the top negated as for ovals.
  m_left = e.cx - e.a;
  m_top = -(e.cy - e.b);
  m_width = 2 * e.a;
  m_height = 2 * e.b;
  m_centre = DPoint3d::From(m_left + m_width / 2, m_top - m_height / 2);
  m_xRadius = m_width / 2;
  m_yRadius = m_height / 2;
  if (!IsZero(e.a) && !IsZero(e.b)) {
    m_startAngle = ParametricAngle(phi1, e.a, e.b);
    m_endAngle = ParametricAngle(phi2, e.a, e.b);
  }
}

int CArcShape::Draw(EditElementHandle& cellElement) {
  if (!ShapesImported()) return 1;
  if (IsZero(m_xRadius) || IsZero(m_yRadius)) return 0;
  if (!m_lineVisible) return 1;
  EditElementHandle arc;
  // Unlike the oval, a failed element makes Draw return 0.
  if (CreateArcChild(arc, m_centre, m_xRadius, m_yRadius, m_startAngle, std::abs(m_endAngle - m_startAngle),
                     ShapeLevel(), NearestColorIndex(m_lineColor), ElementWeight()) != SUCCESS)
    return 0;
  AddChild(cellElement, arc);
  return 1;
}
