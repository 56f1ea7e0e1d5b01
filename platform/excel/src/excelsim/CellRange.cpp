#include "excelsim/CellRange.h"

#include <cwctype>

namespace excelsim {

namespace {

// Reads "$B$3", "B", "$3" ... at pos; column or row may be absent.
bool ReadCellPart(const std::wstring& s, size_t& pos, long& column, long& row) {
  column = row = 0;
  if (pos < s.size() && s[pos] == L'$') ++pos;
  while (pos < s.size() && std::iswalpha(s[pos])) {
    column = column * 26 + (std::towupper(s[pos]) - L'A' + 1);
    if (column > kMaxColumns) return false;
    ++pos;
  }
  if (pos < s.size() && s[pos] == L'$') ++pos;
  while (pos < s.size() && std::iswdigit(s[pos])) {
    row = row * 10 + (s[pos] - L'0');
    if (row > kMaxRows) return false;
    ++pos;
  }
  return column > 0 || row > 0;
}

}  // namespace

std::wstring ColumnName(long column) {
  std::wstring name;
  for (; column > 0; column = (column - 1) / 26)
    name.insert(name.begin(), static_cast<wchar_t>(L'A' + (column - 1) % 26));
  return name;
}

std::wstring AbsoluteAddress(const CellRange& range) {
  auto cell = [](long row, long column) { return L"$" + ColumnName(column) + L"$" + std::to_wstring(row); };
  std::wstring text = cell(range.firstRow, range.firstColumn);
  if (range.Rows() > 1 || range.Columns() > 1) text += L":" + cell(range.lastRow, range.lastColumn);
  return text;
}

std::optional<CellRange> ParseRange(const std::wstring& text) {
  size_t pos = 0;
  long c1, r1, c2, r2;
  if (!ReadCellPart(text, pos, c1, r1)) return std::nullopt;
  if (pos == text.size()) {
    if (c1 == 0 || r1 == 0) return std::nullopt;
    return CellRange{r1, c1, r1, c1};
  }
  if (text[pos] != L':') return std::nullopt;
  ++pos;
  if (!ReadCellPart(text, pos, c2, r2) || pos != text.size()) return std::nullopt;
  if ((c1 == 0) != (c2 == 0) || (r1 == 0) != (r2 == 0)) return std::nullopt;
  CellRange range{r1 ? r1 : 1, c1 ? c1 : 1, r2 ? r2 : kMaxRows, c2 ? c2 : kMaxColumns};
  if (range.firstRow > range.lastRow) std::swap(range.firstRow, range.lastRow);
  if (range.firstColumn > range.lastColumn) std::swap(range.firstColumn, range.lastColumn);
  return range;
}

}  // namespace excelsim
