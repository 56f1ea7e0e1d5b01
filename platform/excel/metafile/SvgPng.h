#pragma once
// An SVG document drawn as a PNG image.

#include <cstdint>
#include <string>
#include <vector>

namespace excelsim {

// The document stretched over widthPixels by heightPixels (each at least 1; a side beyond 4096 is
// drawn at 4096, the other side scaled with it), as a picture's fill stretches it over its frame.
// Empty when librsvg cannot draw the document.
std::vector<std::uint8_t> SvgPng(const std::string& svg, long widthPixels, long heightPixels);

}  // namespace excelsim
