/*
 * Rotates an element, or a single point, about a centre in the XY plane.
 */
#include "app/model/ShapeTurning.h"

#include <DgnPlatform/DisplayHandler.h>
#include <Mstn/MdlApi/mscons.h>

#include <cmath>

using Bentley::DPoint3d;

void TurnElement(Bentley::DgnPlatform::EditElementHandle& element, double degrees, const DPoint3d& centre) {
  // Angles within 1e-6 degrees leave the element unchanged.
  if (std::abs(degrees) <= 1e-6) return;
  const Bentley::RotMatrix rotation = Bentley::RotMatrix::FromAxisAndRotationAngle(2, degrees * fc_piover180);
  DPoint3d turnedCentre = centre;
  rotation.Multiply(turnedCentre);
  // Rotation about the origin moves the centre c to R·c; shifting by c − R·c brings it back, so
  // the centre stays fixed. A centre at (1,0) turned 90° lands at (0,1), which gives the shift
  // (1,−1).
  const DPoint3d shift = DPoint3d::From(centre.x - turnedCentre.x, centre.y - turnedCentre.y, 0);
  const Bentley::DgnPlatform::TransformInfo info(Bentley::Transform::From(rotation, shift));
  element.GetHandler().ApplyTransform(element, info);
}

DPoint3d TurnPoint(const DPoint3d& point, const DPoint3d& centre, double radians) {
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  const double c = std::cos(radians), s = std::sin(radians);
  return DPoint3d::From(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, point.z);
}
