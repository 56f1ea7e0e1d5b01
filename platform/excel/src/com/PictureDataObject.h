#pragma once
// What Shape.Copy puts on the clipboard: the picture in the registered formats Excel offers for
// its bytes (PNG, JFIF for a JPEG, GIF, and PNG drawn from an EMF or WMF), each handed out in
// global memory.

#include <ole2.h>

#include <cstdint>
#include <vector>

#include <excelsim/MetafileImage.h>
#include <excelsim/Shape.h>

namespace excelcom {

// The formats a shape's picture can be given in, with their bytes: a picture's own file, a
// metafile's or a chart's drawing at the shape's size as PNG. Empty for a shape without a
// picture, and for a picture the stand-in cannot draw (a PICT, a damaged metafile, a metafile
// copied once the time for drawing its workbook's metafiles is spent).
std::vector<std::pair<CLIPFORMAT, std::vector<std::uint8_t>>> PictureFormats(const excelsim::Shape& shape,
                                                                             excelsim::MetafileTime& time);

IDataObject* NewPictureDataObject(std::vector<std::pair<CLIPFORMAT, std::vector<std::uint8_t>>> formats);

}  // namespace excelcom
