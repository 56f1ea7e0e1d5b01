#pragma once
// The package of a workbook built in code, which has none of its own: its sheets with their values
// and formulas, and when it was saved (its core properties' modified date). Formats, sizes,
// drawings and the rest are not written; a saved workbook reopens with its cells' values.

#include <excelsim/Workbook.h>

#include <optional>
#include <string>

namespace excelcom {

// The package's bytes; nothing when it cannot be made.
std::optional<std::string> NewWorkbookPackage(const excelsim::Workbook& book);

}  // namespace excelcom
