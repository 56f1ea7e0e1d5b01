#pragma once
// The font files that stand for the workstation's fonts on this machine: Debian's
// metric-compatible faces (the Liberation fonts have the advance widths of Arial, Times New Roman
// and Courier New, Carlito those of Calibri and Caladea those of Cambria), DejaVu for every
// font that has none, and Noto Sans CJK for the Chinese, Japanese and Korean characters that
// none of these has, as Windows falls back to a face that has the character.

#include <string>
#include <vector>

#include "standin/FontFaces.h"

namespace standin {

struct FontFile {
  std::string family;  // the face's own family name, as a viewer of the SVG knows it
  std::string path;
  long index = 0;  // the face's place in a font collection file
};

// The file of the face that stands for the TrueType font `trueTypeName` in the style, else of
// the fallback face in that style. Throws std::runtime_error naming the files, folders and
// packages when neither is found.
FontFile FindFontFile(std::wstring const& trueTypeName, bool bold, bool italic);
// The fallback faces in the style that are installed, in the order they are tried: DejaVu Sans,
// then Noto Sans CJK.
std::vector<FontFile> FindFallbackFontFiles(bool bold, bool italic);

// Folders searched for the files; empty means Debian's folders of the font packages.
void SetFontFileFolders(std::vector<std::string> folders);

}  // namespace standin
