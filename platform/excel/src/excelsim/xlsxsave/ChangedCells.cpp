/*
 * Lists the cells whose value or formula differs between a sheet as saved and as it is now, with a
 * missing cell counting as an empty one. A saved cell that is now gone gets an empty change,
 * unless it held nothing anyway.
 */
#include "excelsim/xlsxsave/ChangedCells.h"

namespace excelsim::xlsxsave {
namespace {

bool Same(const Cell* a, const Cell* b) {
  static const Cell kEmpty;
  const Cell& left = a ? *a : kEmpty;
  const Cell& right = b ? *b : kEmpty;
  return left.value == right.value && left.formula == right.formula;
}

}  // namespace

CellChanges ChangedCells(const Worksheet& saved, const Worksheet& now, std::size_t savedFormats) {
  CellChanges changes;
  for (const auto& [position, cell] : now.Cells()) {
    const Cell* before = saved.FindCell(position.first, position.second);
    if (Same(before, &cell)) continue;
    CellChange& change = changes[position];
    change.value = cell.value;
    change.formula = cell.formula;
    // The formula element may be kept only when the saved cell already held this same formula.
    change.formulaKept = !cell.formula.empty() && before && before->formula == cell.formula;
    // A format the file does not have cannot be named in it.
    if (cell.formatIndex < savedFormats) change.newStyle = cell.formatIndex;
  }
  for (const auto& [position, cell] : saved.Cells())
    if (!now.FindCell(position.first, position.second) && !Same(&cell, nullptr))
      changes[position] = CellChange{};
  return changes;
}

}  // namespace excelsim::xlsxsave
