#pragma once
// The picture a chart exports as: the stand-in's own simple drawing of the chart, as PNG bytes.

#include <cstdint>
#include <vector>

#include "excelsim/Shape.h"

namespace excelsim {

std::vector<std::uint8_t> RenderChartPng(const Chart& chart, long widthPixels, long heightPixels);

}  // namespace excelsim
