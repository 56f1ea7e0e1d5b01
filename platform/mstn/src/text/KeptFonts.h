#pragma once
// The fonts the font manager owns. Run properties and design files refer to these fonts rather
// than keep copies of their own.

#include "DgnPlatform/DgnFontManager.h"

namespace tsim::mstn {

// The font manager's font equal to `font` (same name, kind and validity), added on first use. It
// lives as long as the process, so a reference to it never dangles.
Bentley::DgnPlatform::DgnFontCP KeepFont(Bentley::DgnPlatform::DgnFont const& font);

}  // namespace tsim::mstn
