#pragma once
// A text block in the design file's JSON form: its layout inputs (block, paragraph and run
// properties, user origin, orientation) and its content node by node.

#include "DgnPlatform/TextBlock.h"
#include "io/GeometryJson.h"

namespace tsim::mstn::io {

void Write(JsonWriter& out, Bentley::DgnPlatform::TextBlock const& block);
// Rebuilds the block in `model` through the text block's own appends.
Bentley::DgnPlatform::TextBlockPtr ReadTextBlock(JsonReader const& reader,
                                                 Bentley::DgnPlatform::DgnModel& model);

}  // namespace tsim::mstn::io
