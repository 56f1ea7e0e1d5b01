#pragma once
// Advance widths of the faces that measure text, read through FreeType from the font files and
// kept for the life of the process: one face per font file, loaded on first use.

#include <string>
#include <string_view>

#include "DgnPlatform/DgnFontManager.h"

namespace tsim::mstn {

class FontFace {
 public:
  virtual ~FontFace() = default;
  // The face's family name, as a viewer of the SVG knows it.
  virtual std::string const& Family() const = 0;
  // The advance of a character in ems. A character the face lacks takes the fallback face's
  // advance, or the face's missing-glyph advance when that lacks it too.
  virtual double Advance(wchar_t character) const = 0;
  double Width(std::wstring_view text) const {
    double width = 0;
    for (wchar_t character : text) width += Advance(character);
    return width;
  }
};

// The face that stands for `font` in the style (see FontFiles.h). Throws std::runtime_error when
// no font file is found or FreeType cannot read it.
FontFace const& FaceFor(Bentley::DgnPlatform::DgnFont const& font, bool bold, bool italic);

// Forgets the faces found so far, so that the next measure looks for the files again.
void ForgetFontFaces();

}  // namespace tsim::mstn
