/*
 * Builds ellipse and arc records in the xy plane from a center, two axis lengths and a rotation.
 * It checks that each input is finite and each axis positive. The element is set on the handle
 * only on success. Each handler type is a single static instance.
 */
#include "DgnPlatform/EllipseHandlers.h"

#include <cmath>
#include <numbers>

#include "ElementFactory.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

bool IsAxis(double length) {
  // Zero, negative, NaN and infinite lengths are refused.
  return std::isfinite(length) && length > 0;
}

// The arc from `start` over `sweep` radians of the ellipse in the xy plane whose first axis is
// turned by `rotation` radians.
EllipseGeometry EllipseIn(DPoint3dCR center, double axis1, double axis2, double rotation, double start,
                          double sweep) {
  EllipseGeometry ellipse;
  ellipse.center = center;
  // vector90 is vector0's direction turned a quarter turn forward, scaled by axis2. With axis1 2,
  // axis2 1 and a rotation of π/2, vector0 is about (0,2,0) and vector90 about (-1,0,0).
  ellipse.vector0 = DVec3d::From(axis1 * std::cos(rotation), axis1 * std::sin(rotation));
  ellipse.vector90 = DVec3d::From(-axis2 * std::sin(rotation), axis2 * std::cos(rotation));
  ellipse.start = start;
  ellipse.sweep = sweep;
  return ellipse;
}

}  // namespace

BentleyStatus EllipseHandler::CreateEllipseElement(EditElementHandleR element,
                                                   ElementHandleCP templateElement, DPoint3dCR center,
                                                   double axis1, double axis2, double rotation, bool is3d,
                                                   DgnModelRefR modelRef) {
  auto descr = tsim::mstn::NewElement(ELLIPSE_ELM, templateElement, is3d, modelRef);
  // NewElement is checked first, and the handle is set only after every check passes, so on ERROR
  // the handle is unchanged.
  if (!descr || !tsim::mstn::IsFinite(center) || !IsAxis(axis1) || !IsAxis(axis2) || !std::isfinite(rotation))
    return ERROR;
  // A full ellipse starts at 0 and sweeps one whole turn.
  descr->ellipse = EllipseIn(center, axis1, axis2, rotation, 0, 2 * std::numbers::pi);
  element.SetElementDescr(std::move(descr), &modelRef);
  return SUCCESS;
}

EllipseHandler& EllipseHandler::GetInstance() {
  static EllipseHandler handler;
  return handler;
}

BentleyStatus ArcHandler::CreateArcElement(EditElementHandleR element, ElementHandleCP templateElement,
                                           DPoint3dCR center, double axis1, double axis2, double rotation,
                                           double start, double sweep, bool is3d, DgnModelRefR modelRef) {
  auto descr = tsim::mstn::NewElement(ARC_ELM, templateElement, is3d, modelRef);
  // A zero sweep is refused; a negative sweep is accepted.
  if (!descr || !tsim::mstn::IsFinite(center) || !IsAxis(axis1) || !IsAxis(axis2) ||
      !std::isfinite(rotation) || !std::isfinite(start) || !std::isfinite(sweep) || sweep == 0)
    return ERROR;
  descr->ellipse = EllipseIn(center, axis1, axis2, rotation, start, sweep);
  element.SetElementDescr(std::move(descr), &modelRef);
  return SUCCESS;
}

ArcHandler& ArcHandler::GetInstance() {
  static ArcHandler handler;
  return handler;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
