/*
 * ParseRangeFirstCell finds the first dollar sign of a range and hands that position to
 * ParseAbsoluteCellRef, which leaves the reading to ParseCellAddress.
 */
#include "app/model/table/CellReference.h"

#include "common/CellAddress.h"

int ParseAbsoluteCellRef(const wchar_t* text, std::int32_t& row, std::int32_t& column) {
  if (text == nullptr || text[0] != L'$') return 0;
  int parsedRow = 0;
  int parsedColumn = 0;
  // Results go to locals first, so a failed parse leaves the caller's row and column as they were.
  if (ParseCellAddress(text, parsedRow, parsedColumn) == 0) return 0;
  row = parsedRow;
  column = parsedColumn;
  return 1;
}

int ParseRangeFirstCell(const std::wstring& address, std::int32_t& row, std::int32_t& column) {
  if (address.empty() || address.find(L':') == std::wstring::npos) return 0;
  const auto dollar = address.find(L'$');
  if (dollar == std::wstring::npos) return 0;
  return ParseAbsoluteCellRef(address.c_str() + dollar, row, column);
}
