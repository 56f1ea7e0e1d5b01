#pragma once
// A raster reference of a model: an image file placed by its bottom-left corner, its extent and
// its rotation about that corner.

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

struct RasterAttachmentData {
  ElementId elementId = INVALID_ELEMENTID;  // assigned when added to a model
  WString fileMoniker;                      // the path as attached (relative or full)
  WString logicalName;
  DPoint3d origin;             // bottom-left corner, in UORs
  DPoint2d extent;             // width and height, in UORs
  double rotationDegrees = 0;  // counter-clockwise about the origin
  bool clipping = false;
  bool printing = false;
  bool operator==(RasterAttachmentData const&) const = default;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
