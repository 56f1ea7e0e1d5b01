#pragma once
// What Shape.Copy puts on the clipboard: the picture in the registered formats Excel offers for
// its bytes (PNG, JFIF for a JPEG, GIF), each handed out in global memory.

#include <ole2.h>

#include <cstdint>
#include <vector>

#include <excelsim/Shape.h>

namespace excelcom {

// The formats a shape's picture can be given in, with their bytes: a picture's own file, a
// chart's drawing as PNG. Empty for a shape without a picture.
std::vector<std::pair<CLIPFORMAT, std::vector<std::uint8_t>>> PictureFormats(const excelsim::Shape& shape);

IDataObject* NewPictureDataObject(std::vector<std::pair<CLIPFORMAT, std::vector<std::uint8_t>>> formats);

}  // namespace excelcom
