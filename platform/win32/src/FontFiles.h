#pragma once
// The font files that stand for the workstation's fonts on this machine: Debian's
// metric-compatible faces (the Liberation fonts have the advance widths of Arial, Times New Roman
// and Courier New, Carlito those of Calibri and Caladea those of Cambria), and DejaVu for every
// font that has none.

#include <string>
#include <vector>

#include "standin/FontFaces.h"

namespace standin {

struct FontFile {
  std::string family;  // the face's own family name, as a viewer of the SVG knows it
  std::string path;
};

// The file of the face that stands for the TrueType font `trueTypeName` in the style, else of
// the fallback face in that style. Throws std::runtime_error naming the files, folders and
// packages when neither is found.
FontFile FindFontFile(std::wstring const& trueTypeName, bool bold, bool italic);
// The fallback face in the style, or an empty path when it is not installed.
FontFile FindFallbackFontFile(bool bold, bool italic);

// Folders searched for the files; empty means Debian's folders of the font packages.
void SetFontFileFolders(std::vector<std::string> folders);

}  // namespace standin
