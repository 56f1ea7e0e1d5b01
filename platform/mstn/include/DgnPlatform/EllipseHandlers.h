#pragma once
// Ellipses and elliptical arcs, given by centre, two semi-axes and the rotation (radians, about
// z) of the first axis. Creation fails for a missing model, a 2D/3D mismatch, a semi-axis that
// is not above zero, or values that are not finite numbers.

#include "DgnPlatform/DisplayHandler.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class EllipseHandler : public DisplayHandler, public IAreaFillPropertiesEdit {
 public:
  static BentleyStatus CreateEllipseElement(EditElementHandleR element, ElementHandleCP templateElement,
                                            DPoint3dCR center, double axis1, double axis2, double rotation,
                                            bool is3d, DgnModelRefR modelRef);
  static EllipseHandler& GetInstance();
};

class ArcHandler : public DisplayHandler {
 public:
  // From `start` over `sweep` (radians, counter-clockwise when positive); a zero sweep fails.
  static BentleyStatus CreateArcElement(EditElementHandleR element, ElementHandleCP templateElement,
                                        DPoint3dCR center, double axis1, double axis2, double rotation,
                                        double start, double sweep, bool is3d, DgnModelRefR modelRef);
  static ArcHandler& GetInstance();
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
