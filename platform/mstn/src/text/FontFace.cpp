/*
 * TrueType fonts are looked up by name and any other font with an empty name, with the bold and
 * italic flags.
 */
#include "text/FontFace.h"

namespace tsim::mstn {

FontFace const& FaceFor(Bentley::DgnPlatform::DgnFont const& font, bool bold, bool italic) {
  const bool trueType = font.GetType() == Bentley::DgnPlatform::DgnFontType::TrueType;
  return standin::FaceFor(trueType ? std::wstring(font.GetName()) : std::wstring(), bold, italic);
}

}  // namespace tsim::mstn
