/*
 * Turns an element about a point: it rotates the element about the z axis through the origin, then
 * shifts it so that the given centre lands back where it was.
 */
#include "app/model/shapes/ShapeTurning.h"

#include <DgnPlatform/DisplayHandler.h>
#include <Mstn/MdlApi/mscons.h>

#include <cmath>

using Bentley::DPoint3d;

void TurnElement(Bentley::DgnPlatform::EditElementHandle& element, double degrees, const DPoint3d& centre) {
  if (std::abs(degrees) <= 1e-6) return;
  const Bentley::RotMatrix rotation = Bentley::RotMatrix::FromAxisAndRotationAngle(2, degrees * fc_piover180);
  DPoint3d turnedCentre = centre;
  rotation.Multiply(turnedCentre);
  const DPoint3d shift = DPoint3d::From(centre.x - turnedCentre.x, centre.y - turnedCentre.y, 0);
  const Bentley::DgnPlatform::TransformInfo info(Bentley::Transform::From(rotation, shift));
  element.GetHandler().ApplyTransform(element, info);
}
