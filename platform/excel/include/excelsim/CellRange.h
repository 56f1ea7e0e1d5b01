#pragma once
// A rectangle of cells, 1-based: the one range type of the Excel stand-in, from the workbook model
// to the Range objects of its automation. Also its A1 texts.

#include <optional>
#include <string>
#include <vector>

#include "excelsim/ExcelLimits.h"

namespace excelsim {

struct CellRange {
  long firstRow = 1, firstColumn = 1, lastRow = 1, lastColumn = 1;
  long Rows() const { return lastRow - firstRow + 1; }
  long Columns() const { return lastColumn - firstColumn + 1; }
  bool IsSingleCell() const { return firstRow == lastRow && firstColumn == lastColumn; }
  bool Contains(long row, long column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  bool Intersects(const CellRange& o) const {
    return firstRow <= o.lastRow && o.firstRow <= lastRow && firstColumn <= o.lastColumn &&
           o.firstColumn <= lastColumn;
  }
  bool operator==(const CellRange&) const = default;
};

std::wstring ColumnName(long column);  // 1 -> "A", 27 -> "AA"
// "$B$3" or "$B$3:$D$9" with both corners always; one cell alone without the colon.
std::wstring AbsoluteAddress(const CellRange& range);
// One range as Excel's Address gives it: one cell alone, whole rows ("$2:$4") and whole columns
// ("$B:$C") in their short forms.
std::wstring AreaAddress(const CellRange& range, bool rowAbsolute = true, bool columnAbsolute = true);
// Ranges joined by ",".
std::wstring AreasAddress(const std::vector<CellRange>& ranges, bool rowAbsolute = true,
                          bool columnAbsolute = true);

// One range: "B3", "$B$3", "B3:D9", "A:C", "2:5", with or without "$"; nothing for anything else.
std::optional<CellRange> ParseRange(const std::wstring& text);
// Ranges joined by "," ("A1:B2,D4"), optionally behind a sheet name ("Sheet1!A1", "'My sheet'!A1",
// which is returned through `sheet`) and a leading "=". Nothing for text that is not a reference.
std::optional<std::vector<CellRange>> ParseAreas(const std::wstring& text, std::wstring* sheet = nullptr);

}  // namespace excelsim
