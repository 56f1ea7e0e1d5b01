#pragma once
// A rectangle of cells, 1-based, and its A1 texts.

#include <optional>
#include <string>

namespace excelsim {

inline constexpr long kMaxRows = 1048576;
inline constexpr long kMaxColumns = 16384;

struct CellRange {
  long firstRow = 1, firstColumn = 1, lastRow = 1, lastColumn = 1;
  long Rows() const { return lastRow - firstRow + 1; }
  long Columns() const { return lastColumn - firstColumn + 1; }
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
// "$B$3" or "$B$3:$D$9"; one cell alone without the colon.
std::wstring AbsoluteAddress(const CellRange& range);
// "B3", "$B$3", "B3:D9", "A:C", "2:5", with or without "$"; nothing for anything else.
std::optional<CellRange> ParseRange(const std::wstring& text);

}  // namespace excelsim
