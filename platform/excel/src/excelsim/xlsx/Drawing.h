#pragma once
// A drawing part of a worksheet: its shapes, pictures, charts and groups, placed by anchors.

#include <string>

#include "excelsim/Worksheet.h"
#include "excelsim/xlsx/Package.h"

namespace excelsim::xlsx {

// Reads the drawing part and adds its objects to the sheet; a broken part adds nothing.
void ReadDrawing(const Package& package, const std::string& part, Worksheet& sheet);

}  // namespace excelsim::xlsx
