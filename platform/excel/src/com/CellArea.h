#pragma once
// A rectangle of cells and its A1 texts: "$B$3", "$B$3:$C$4", areas joined by ",".

#include <optional>
#include <string>
#include <vector>

namespace excelcom {

inline constexpr long kSheetRows = 1048576;
inline constexpr long kSheetColumns = 16384;

struct CellArea {
  long firstRow = 1, firstColumn = 1, lastRow = 1, lastColumn = 1;
  long Rows() const { return lastRow - firstRow + 1; }
  long Columns() const { return lastColumn - firstColumn + 1; }
  bool Contains(long row, long column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  bool operator==(const CellArea&) const = default;
};

// "A", "Z", "AA", ... for 1, 26, 27, ...
std::wstring ColumnLetters(long column);

// One area as Excel's Address gives it: one cell alone, whole rows ("$2:$4") and whole columns
// ("$B:$C") in their short forms.
std::wstring AreaAddress(const CellArea& area, bool rowAbsolute = true, bool columnAbsolute = true);
std::wstring AreasAddress(const std::vector<CellArea>& areas, bool rowAbsolute = true,
                          bool columnAbsolute = true);

// Reads an A1 reference of one or more areas ("B3", "$A$1:$C$4", "A1:B2,D4", "A:C", "2:5"),
// optionally behind a sheet name ("Sheet1!A1", "'My sheet'!A1", which is returned through
// `sheet`). Nothing for text that is not a reference.
std::optional<std::vector<CellArea>> ParseAreas(const std::wstring& text, std::wstring* sheet = nullptr);

}  // namespace excelcom
