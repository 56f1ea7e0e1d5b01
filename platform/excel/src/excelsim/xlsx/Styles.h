#pragma once
// The style parts of a package: theme colours, the palette, number formats, fonts, fills,
// borders, the cell formats and the differential formats of conditional formatting.

#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "excelsim/ConditionalFormat.h"
#include "excelsim/Workbook.h"

namespace excelsim::xlsx {

// Resolves a colour element (rgb, theme with tint, indexed, auto) against the workbook.
std::optional<XlColor> ReadColor(pugi::xml_node color, const Workbook& book);

// Reads font properties (of a font or a run's properties) over a starting font.
void ReadFontProperties(pugi::xml_node props, const Workbook& book, Font& font);

struct StyleTables {
  std::vector<DifferentialFormat> dxfs;
};

// Theme colours from a theme part.
void ReadTheme(const pugi::xml_document& theme, Workbook& book);

// Fills the workbook's formats (and its palette) from the styles part.
StyleTables ReadStyles(const pugi::xml_document& styles, Workbook& book);

}  // namespace excelsim::xlsx
