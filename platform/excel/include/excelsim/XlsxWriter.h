#pragma once
// Saves a workbook read from an .xlsx (or .xlsm) file back into that file's own package.

#include <optional>
#include <string>

#include "excelsim/Workbook.h"

namespace excelsim {

// The package of `source`, the file the workbook was read from or last saved to, with what changed
// in the workbook since: every part byte for byte but the sheets holding cells whose values or
// formulas changed, in which only those cells are written anew, each keeping its style. The
// calculation chain, which no longer fits once a formula is taken away or added, is left out, and
// the core properties say when the workbook was saved (its LastSaved). Nothing when the package
// cannot be written back whole: the file no longer reads as the workbook (another sheet, a damaged
// part), a part of it does not read to its end, or a sheet's cells cannot be written back into it.
std::optional<std::string> SaveIntoPackage(const Workbook& book, const std::wstring& source);

}  // namespace excelsim
