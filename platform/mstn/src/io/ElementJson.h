#pragma once
// Elements and raster attachments in the design file's JSON form.

#include "DgnPlatform/DgnModel.h"
#include "DgnPlatform/MSElementDescr.h"
#include "io/GeometryJson.h"

namespace tsim::mstn::io {

void Write(JsonWriter& out, Bentley::DgnPlatform::MSElementDescr const& element);

// The last transform and ellipse the elements of a file held: the elements read after them that
// hold equal ones share them (all the children of a cell hold the same), as when they were drawn.
struct LastReadValues {
  Bentley::DgnPlatform::SharedValue<Bentley::Transform> transform;
  Bentley::DgnPlatform::SharedValue<Bentley::DgnPlatform::EllipseGeometry> ellipse;
};

// The element with its children; text blocks are rebuilt in `model`. `depth` is how deep in cells
// the element lies; `children` were read already, ahead of those the document still holds.
std::unique_ptr<Bentley::DgnPlatform::MSElementDescr> ReadElement(
    JsonReader const& reader, Bentley::DgnPlatform::DgnModel& model, LastReadValues& last, int depth = 0,
    std::vector<std::unique_ptr<Bentley::DgnPlatform::MSElementDescr>> children = {});

void Write(JsonWriter& out, Bentley::DgnPlatform::RasterAttachmentData const& raster);
Bentley::DgnPlatform::RasterAttachmentData ReadRaster(JsonReader const& reader);

}  // namespace tsim::mstn::io
