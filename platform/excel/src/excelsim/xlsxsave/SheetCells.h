#pragma once
// The cells of a worksheet part written anew where they changed, every other byte of the part kept.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "excelsim/Cell.h"

namespace excelsim::xlsxsave {

// What a cell holds now.
struct CellChange {
  CellValue value;
  std::wstring formula;      // without "=", empty for none
  bool formulaKept = false;  // the formula is the one the part holds: its element stays as it is
  std::size_t newStyle = 0;  // for a cell the part does not hold yet: its format, 0 for the default
};

// By row and column, from 1.
using CellChanges = std::map<std::pair<long, long>, CellChange>;

struct SheetRewrite {
  std::string part;
  // A formula was taken away or written anew: the workbook's calculation chain no longer fits.
  bool formulasChanged = false;
};

// The part with each changed cell written anew, keeping its position and style: a cell the part
// holds is replaced where it stands, one it does not is put in its row in column order, and a row
// it does not hold is put in row order. Nothing when the part cannot be changed so: it is not UTF-8
// or not well formed, it has no cells' element, or a change would take away the formula of the
// first cell of a shared formula, from which its other cells read theirs.
std::optional<SheetRewrite> RewriteSheetCells(std::string_view part, const CellChanges& changes);

}  // namespace excelsim::xlsxsave
