/*
 * Helpers for angles, unit conversion and plane geometry; angles are radians except where degrees
 * are named, and the near tests use the platform's fc_nearZero.
 */
#include "app/model/drawing/Geometry.h"

#include "common/DoubleCompare.h"

#include <Mstn/MdlApi/mscons.h>
#include <Mstn/MdlApi/mscnv.fdf>

#include <cmath>
#include <utility>

double RadToDeg(double radians) {
  return radians * 180.0 / kPi;
}
double DegToRad(double degrees) {
  // Within one turn first: any finite angle a user types then converts to a finite one, where
  // degrees near the largest double would overflow to infinity when multiplied by pi.
  return std::fmod(degrees, 360.0) * kPi / 180.0;
}

double MasterUnitsToUors(double masterUnits) {
  double uors = masterUnits;
  mdlCnv_masterUnitsToUors(&uors, masterUnits, nullptr);
  return uors;
}

bool IsDrawableLength(double uors) {
  // NaN and infinities fail first; -1e11 passes while -1.0000001e11 does not.
  return std::isfinite(uors) && std::abs(uors) <= kMaxDrawingLength;
}

void SwapDoubles(double& a, double& b) {
  std::swap(a, b);
}

void PolarPoint(const Bentley::DPoint3d& centre, double angle, double distance, Bentley::DPoint3d& out) {
  out = Bentley::DPoint3d::From(centre.x + distance * std::cos(angle), centre.y + distance * std::sin(angle),
                                centre.z);
}

double DirectionAngle(const Bentley::DPoint3d& p0, const Bentley::DPoint3d& p1) {
  const double dx = p1.x - p0.x;
  const double dy = p1.y - p0.y;
  if (DoubleEqual(dx, 0.0) && DoubleEqual(dy, 0.0)) return 0.0;
  const double angle = std::atan2(dy, dx);
  // atan2 gives (-pi, pi]; negative results move up one turn, so -pi/2 becomes 3pi/2 (in kPi).
  return angle < 0.0 ? angle + kTwoPi : angle;
}

double PointDistance(const Bentley::DPoint3d& p0, const Bentley::DPoint3d& p1) {
  const double dx = p1.x - p0.x;
  const double dy = p1.y - p0.y;
  const double dz = p1.z - p0.z;
  // Unlike DirectionAngle, the distance counts z as well.
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int IsNearEqual(double a, double b) {
  // The same test as IsNearZero applied to a - b, given as 1 or 0.
  return std::fabs(a - b) <= fc_nearZero ? 1 : 0;
}
bool IsNearZero(double value) {
  return std::fabs(value) <= fc_nearZero;
}
