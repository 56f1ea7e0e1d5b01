#pragma once
// What changed in a sheet since it was saved: the cells whose values or formulas differ.

#include <cstddef>

#include "excelsim/Worksheet.h"
#include "excelsim/xlsxsave/SheetCells.h"

namespace excelsim::xlsxsave {

// The cells of `now` whose values or formulas are not those of `saved` (the same sheet as its file
// holds it, whose workbook has `savedFormats` formats), each with what it holds now; a cell emptied
// holds nothing.
CellChanges ChangedCells(const Worksheet& saved, const Worksheet& now, std::size_t savedFormats);

}  // namespace excelsim::xlsxsave
