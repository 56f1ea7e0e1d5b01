#pragma once
// A metafile's drawing as an SVG document, by libemf2svg (EMF) or libwmf's SVG device (WMF).

#include <cstdint>
#include <string>
#include <vector>

#include "excelsim/MetafileImage.h"

namespace excelsim {

// The SVG document; empty when the converter refuses the bytes.
std::string MetafileSvg(const std::vector<std::uint8_t>& bytes, MetafileKind kind);

}  // namespace excelsim
