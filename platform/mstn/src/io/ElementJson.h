#pragma once
// Elements and raster attachments in the design file's JSON form.

#include "DgnPlatform/DgnModel.h"
#include "DgnPlatform/MSElementDescr.h"
#include "io/GeometryJson.h"

namespace tsim::mstn::io {

void Write(JsonWriter& out, Bentley::DgnPlatform::MSElementDescr const& element);
// The element with its children; text blocks are rebuilt in `model`.
std::unique_ptr<Bentley::DgnPlatform::MSElementDescr> ReadElement(JsonReader const& reader,
                                                                  Bentley::DgnPlatform::DgnModel& model);

void Write(JsonWriter& out, Bentley::DgnPlatform::RasterAttachmentData const& raster);
Bentley::DgnPlatform::RasterAttachmentData ReadRaster(JsonReader const& reader);

}  // namespace tsim::mstn::io
