/*
 * Decides how many rows and columns of a range area an import reads. An area within kMaxAreaCells
 * is read whole. A larger one is cut back to the sheet's used range, and Excel is then asked, a
 * whole block at a time, whether the rows below and the columns beside that cut draw anything. If
 * they do, if gridlines print, or if the cut area is still too large, the area is refused.
 */
#include "addin/export/AreaExtent.h"

#include <CBorder.h>
#include <CBorders.h>
#include <CFormatConditions.h>
#include <CInterior.h>
#include <ExcelConstants.h>
#include <comutil.h>

#include <algorithm>

#include "addin/export/VariantValues.h"

namespace {

// Builds the range between two cell corners, all 1-based, from Cells(row, column). The _variant_t
// wrappers take over the returned VARIANTs (copy flag false), so they are cleared when the
// function returns.
CRange Block(CWorksheet& sheet, long firstRow, long firstColumn, long lastRow, long lastColumn) {
  CRange cells(sheet.get_Cells());
  VARIANT top = LongArgument(firstRow), left = LongArgument(firstColumn);
  VARIANT bottom = LongArgument(lastRow), right = LongArgument(lastColumn);
  VARIANT topLeftCell = cells.get_Item(top, left);
  _variant_t topLeft(topLeftCell, false);
  VARIANT bottomRightCell = cells.get_Item(bottom, right);
  _variant_t bottomRight(bottomRightCell, false);
  return CRange(sheet.get_Range(topLeft, bottomRight));
}

// Excel answers for a whole block at once: one value when every cell agrees, null otherwise.
bool IsNone(VARIANT value) {
  return TakeLong(value) == xlNone;
}

// True only when the block has no interior pattern, none of the six edges or diagonals has a line
// style, and it holds no format condition. Any one of these means the block draws something.
bool DrawsNothing(CRange block) {
  if (!IsNone(CInterior(block.get_Interior()).get_Pattern())) return false;
  CBorders borders(block.get_Borders());
  for (const long edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlDiagonalDown, xlDiagonalUp})
    if (!IsNone(CBorder(borders.get_Item(edge)).get_LineStyle())) return false;
  return CFormatConditions(block.get_FormatConditions()).get_Count() == 0;
}

}  // namespace

AreaExtent ExtentToRead(CWorksheet& sheet, CRange& area, long rows, long columns, bool printGridlines) {
  AreaExtent extent{rows, columns, false};
  // The 1LL keeps the product from overflowing a 32-bit long. An area inside the limit comes back
  // whole and not refused.
  if (1LL * rows * columns <= kMaxAreaCells) return extent;
  CRange used(sheet.get_UsedRange());
  // The used range's last row is its first row plus its row count minus one. For a used range
  // B3:D10 that is 3 + 8 - 1 = 10.
  const long usedLastRow = used.get_Row() + CRange(used.get_Rows()).get_Count() - 1;
  const long usedLastColumn = used.get_Column() + CRange(used.get_Columns()).get_Count() - 1;
  const long top = area.get_Row();
  const long left = area.get_Column();
  // Counts rows from the area's top to the used range's end, limited to 1 through the area's own
  // rows. A used range ending above the area gives 0 or less and becomes 1.
  extent.rows = std::clamp(usedLastRow - top + 1, 1L, rows);
  extent.columns = std::clamp(usedLastColumn - left + 1, 1L, columns);
  const long bottom = top + rows - 1;
  const long right = left + columns - 1;
  const bool below = extent.rows < rows;
  const bool beside = extent.columns < columns;
  // The strip below takes every column of the area. The strip beside takes only the kept rows, so
  // the corner is checked once. Example: area A:C and used range A1:B200 give 200 rows and 2
  // columns. Below is rows 201 to 1048576 of columns 1 to 3, and beside is rows 1 to 200 of column
  // 3.
  extent.refused =
      1LL * extent.rows * extent.columns > kMaxAreaCells || printGridlines ||
      (below && !DrawsNothing(Block(sheet, top + extent.rows, left, bottom, right))) ||
      (beside && !DrawsNothing(Block(sheet, top, left + extent.columns, top + extent.rows - 1, right)));
  return extent;
}
