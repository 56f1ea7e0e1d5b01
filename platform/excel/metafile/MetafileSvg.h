#pragma once
// A metafile's drawing as an SVG document: an EMF's by libemf2svg, a WMF's by libwmf's SVG device.
// Each is empty when the converter refuses the bytes. The bytes are taken by value: neither
// library takes them as const.

#include <cstdint>
#include <string>
#include <vector>

namespace excelsim {

std::string EmfSvg(std::vector<std::uint8_t> bytes);
std::string WmfSvg(std::vector<std::uint8_t> bytes);

}  // namespace excelsim
