#pragma once
// The face that measures a MicroStation font: a TrueType font by the workstation's face for it,
// RSC and SHX fonts by the fallback face.

#include <standin/FontFaces.h>

#include "DgnPlatform/DgnFontManager.h"

namespace tsim::mstn {

using standin::FontFace;
using standin::kFallbackFamily;

// Throws std::runtime_error when no font file is found or FreeType cannot read it.
FontFace const& FaceFor(Bentley::DgnPlatform::DgnFont const& font, bool bold, bool italic);

}  // namespace tsim::mstn
