#pragma once
// Lines and shapes. Creation fails (ERROR, the handle untouched) for a missing model, an element
// whose 2D or 3D kind differs from the model's, or coordinates that are not finite numbers.

#include "DgnPlatform/DisplayHandler.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class LineHandler : public DisplayHandler {
 public:
  // The template, when given, lends its symbology; otherwise the element is on the default
  // level with colour 0, weight 0 and line style 0.
  static BentleyStatus CreateLineElement(EditElementHandleR element, ElementHandleCP templateElement,
                                         DSegment3dCR segment, bool is3d, DgnModelRefR modelRef);
  static LineHandler& GetInstance();
};

class ShapeHandler : public DisplayHandler, public IAreaFillPropertiesEdit {
 public:
  // The outline is closed by repeating the first point when the last differs from it; fewer than
  // four points after that (three corners), or more than 5000, fail.
  static BentleyStatus CreateShapeElement(EditElementHandleR element, ElementHandleCP templateElement,
                                          DPoint3dCP points, size_t numPoints, bool is3d,
                                          DgnModelRefR modelRef);
  static ShapeHandler& GetInstance();
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
