/*
 * Converts between A1-style text and CellRange areas. Parsing trims the text, splits off a sheet
 * name at the last bang, splits the rest at commas, and reads each piece as one or two corners. A
 * corner with no row or no column widens the area to the whole sheet in that direction. Formatting
 * writes columns as letters in base 26 and shortens whole rows or whole columns to forms like 2:5
 * and A:C.
 */
#include "excelsim/CellRange.h"

#include <algorithm>
#include <cwctype>

namespace excelsim {
namespace {

// Column letters are Latin only, as in Excel's A1 references.
bool IsColumnLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::wstring Trim(const std::wstring& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::iswspace(text[b])) ++b;
  while (e > b && std::iswspace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// One corner: column, row, or both; 0 where a part is absent.
struct Corner {
  long row = 0, column = 0;
};

// Reads an optional $, up to three letters, an optional $ and up to eight digits, and rejects
// anything left over. AB12 gives column 1 * 26 + 2 = 28 and row 12, while ABCD1 stops at D and
// fails.
std::optional<Corner> ParseCorner(const std::wstring& text) {
  size_t pos = 0;
  Corner corner;
  if (pos < text.size() && text[pos] == L'$') ++pos;
  size_t letters = 0;
  while (pos < text.size() && IsColumnLetter(text[pos]) && letters < 3) {
    corner.column = corner.column * 26 + (std::towupper(text[pos]) - L'A' + 1);
    ++pos, ++letters;
  }
  if (pos < text.size() && text[pos] == L'$') {
    // A $ that does not follow letters is accepted only as the first character, so $1 parses but
    // $$1 does not.
    if (letters == 0 && pos != 0) return std::nullopt;
    ++pos;
  }
  size_t digits = 0;
  while (pos < text.size() && std::iswdigit(text[pos]) && digits < 8) {
    corner.row = corner.row * 10 + (text[pos] - L'0');
    ++pos, ++digits;
  }
  if (pos != text.size() || (letters == 0 && digits == 0)) return std::nullopt;
  if (letters > 0 && (corner.column < 1 || corner.column > kMaxColumns)) return std::nullopt;
  if (digits > 0 && (corner.row < 1 || corner.row > kMaxRows)) return std::nullopt;
  return corner;
}

std::optional<CellRange> ParseOne(const std::wstring& text) {
  size_t colon = text.find(L':');
  auto first = ParseCorner(Trim(text.substr(0, colon)));
  if (!first) return std::nullopt;
  Corner second = *first;
  if (colon != std::wstring::npos) {
    auto parsed = ParseCorner(Trim(text.substr(colon + 1)));
    if (!parsed) return std::nullopt;
    second = *parsed;
  }
  // A single corner must name a cell; "A:C" and "2:5" need both corners of the same kind.
  if (colon == std::wstring::npos && (first->row == 0 || first->column == 0)) return std::nullopt;
  if ((first->row == 0) != (second.row == 0) || (first->column == 0) != (second.column == 0))
    return std::nullopt;
  CellRange area;
  // The corners are put in order, so C3:A1 gives rows 1 to 3 and columns 1 to 3; a missing part
  // spans from 1 to the sheet maximum.
  area.firstRow = first->row == 0 ? 1 : std::min(first->row, second.row);
  area.lastRow = first->row == 0 ? kMaxRows : std::max(first->row, second.row);
  area.firstColumn = first->column == 0 ? 1 : std::min(first->column, second.column);
  area.lastColumn = first->column == 0 ? kMaxColumns : std::max(first->column, second.column);
  return area;
}

}  // namespace

// Bijective base 26 with no zero digit: 28 gives rest 1 (B), then 27 / 26 = 1 gives rest 0 (A), so
// AB. A column below 1 gives an empty string.
std::wstring ColumnName(long column) {
  std::wstring letters;
  while (column > 0) {
    long rest = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<wchar_t>(L'A' + rest));
    column = (column - 1) / 26;
  }
  return letters;
}

std::wstring AreaAddress(const CellRange& area, bool rowAbsolute, bool columnAbsolute) {
  const std::wstring r = rowAbsolute ? L"$" : L"", c = columnAbsolute ? L"$" : L"";
  bool wholeColumns = area.firstRow == 1 && area.lastRow == kMaxRows;
  bool wholeRows = area.firstColumn == 1 && area.lastColumn == kMaxColumns;
  // An area covering the whole sheet counts as whole rows, so it prints as rows 1 to kMaxRows.
  if (wholeColumns && !wholeRows)
    return c + ColumnName(area.firstColumn) + L":" + c + ColumnName(area.lastColumn);
  if (wholeRows) return r + std::to_wstring(area.firstRow) + L":" + r + std::to_wstring(area.lastRow);
  std::wstring text = c + ColumnName(area.firstColumn) + r + std::to_wstring(area.firstRow);
  if (area.Rows() > 1 || area.Columns() > 1)
    text += L":" + c + ColumnName(area.lastColumn) + r + std::to_wstring(area.lastRow);
  return text;
}

// Always absolute in both parts, and never shortened to a whole-row or whole-column form.
std::wstring AbsoluteAddress(const CellRange& range) {
  auto cell = [](long row, long column) { return L"$" + ColumnName(column) + L"$" + std::to_wstring(row); };
  std::wstring text = cell(range.firstRow, range.firstColumn);
  if (!range.IsSingleCell()) text += L":" + cell(range.lastRow, range.lastColumn);
  return text;
}

std::wstring AreasAddress(const std::vector<CellRange>& areas, bool rowAbsolute, bool columnAbsolute) {
  std::wstring text;
  for (const auto& area : areas) {
    if (!text.empty()) text += L",";
    text += AreaAddress(area, rowAbsolute, columnAbsolute);
  }
  return text;
}

std::optional<CellRange> ParseRange(const std::wstring& text) {
  if (text.find(L',') != std::wstring::npos) return std::nullopt;
  return ParseOne(text);
}

// The sheet name, unquoted with each doubled quote made single, is written to *sheet before the
// areas are parsed, so it can be set even when nothing is returned.
std::optional<std::vector<CellRange>> ParseAreas(const std::wstring& input, std::wstring* sheet) {
  std::wstring text = Trim(input);
  if (!text.empty() && text[0] == L'=') text = Trim(text.substr(1));
  size_t bang = text.rfind(L'!');
  if (bang != std::wstring::npos) {
    std::wstring name = Trim(text.substr(0, bang));
    if (name.size() >= 2 && name.front() == L'\'' && name.back() == L'\'') {
      name = name.substr(1, name.size() - 2);
      size_t q;
      while ((q = name.find(L"''")) != std::wstring::npos) name.erase(q, 1);
    }
    if (name.empty()) return std::nullopt;
    if (sheet) *sheet = name;
    text = text.substr(bang + 1);
  }
  std::vector<CellRange> areas;
  size_t start = 0;
  // An empty piece, as after a trailing comma or from blank text, fails ParseOne and so fails the
  // whole parse.
  while (start <= text.size()) {
    size_t comma = text.find(L',', start);
    auto area =
        ParseOne(Trim(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start)));
    if (!area) return std::nullopt;
    areas.push_back(*area);
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
  return areas;
}

}  // namespace excelsim
