#pragma once
// Advance widths of the faces that measure the workstation's text, as the graphics device interface
// measures it for every program: read through FreeType from Debian's metric-compatible font files
// and kept for the life of the process, one face per font file, loaded on first use.

#include <string>
#include <string_view>
#include <vector>

namespace standin {

// The face that measures every font without a metric-compatible face of its own, and every
// character a face lacks.
inline constexpr char kFallbackFamily[] = "DejaVu Sans";
// The face that measures the Chinese, Japanese and Korean characters the fallback face lacks.
inline constexpr char kCjkFamily[] = "Noto Sans CJK JP";

// How far a face's glyphs may reach above and below the baseline, in ems, both upwards positive:
// the ascent and the descent its designer gave it.
struct VerticalExtent {
  double ascent = 0;
  double descent = 0;
};

class FontFace {
 public:
  virtual ~FontFace() = default;
  // The face's family name, as a viewer of an SVG picture knows it.
  virtual std::string const& Family() const = 0;
  // The advance of a character in ems. A character the face lacks takes the advance of the first
  // fallback face that has it, or the face's missing-glyph advance when none has it.
  virtual double Advance(wchar_t character) const = 0;
  // The family of the face that measures `character`: this face's, or that fallback face's.
  virtual std::string const& FamilyOf(wchar_t character) const = 0;
  // The greatest ascent and descent of the faces that measure `text`'s characters.
  virtual VerticalExtent ExtentOf(std::wstring_view text) const = 0;
  double Width(std::wstring_view text) const {
    double width = 0;
    for (wchar_t character : text) width += Advance(character);
    return width;
  }
};

// The face that stands for the TrueType font `trueTypeName` in the style, or the fallback face
// when no face stands for it (an empty name asks for the fallback face). Throws
// std::runtime_error naming the files, folders and packages when no font file is found, or when
// FreeType cannot read it.
FontFace const& FaceFor(std::wstring const& trueTypeName, bool bold, bool italic);

// Folders searched for the font files; empty means Debian's folders of the font packages. The
// faces found so far are forgotten, so that the next measure looks for the files again.
void SetFontFolders(std::vector<std::string> folders);

}  // namespace standin
