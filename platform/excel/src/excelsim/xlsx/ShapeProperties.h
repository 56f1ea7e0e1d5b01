#pragma once
// DrawingML properties of a drawing object: its outline, fill, text frame, transform and preset
// geometry, with colours resolved against the workbook's theme.

#include <pugixml.hpp>

#include "excelsim/Shape.h"
#include "excelsim/Workbook.h"

namespace excelsim::xlsx {

inline constexpr double kEmuPerPoint = 12700;

// `style` is the object's style reference, whose colours apply where the properties give none.
void ReadLine(pugi::xml_node ln, pugi::xml_node style, const Workbook& book, LineFormat& line);
void ReadFill(pugi::xml_node spPr, pugi::xml_node style, const Workbook& book, FillFormat& fill);
ShapeText ReadText(pugi::xml_node txBody, const Workbook& book);
// Rotation and flips of an a:xfrm.
void ReadTransform(pugi::xml_node xfrm, Shape& shape);
// The preset (auto shape type and adjustments) or custom geometry of shape properties.
void ReadGeometry(pugi::xml_node spPr, Shape& shape);

}  // namespace excelsim::xlsx
