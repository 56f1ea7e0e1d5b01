/*
 * Converts between column numbers and letters, and builds or reads absolute addresses of the form
 * $letters$row. Every parser starts at a given position and goes through ReadAbsoluteReference,
 * which tells a cell reference from a whole-row reference. ParseFrom writes row and column only
 * after a complete read, so a failed parse leaves them as they were.
 */
#include "common/CellAddress.h"

#include "common/HelperMessages.h"
#include "common/NoCase.h"

namespace {

constexpr size_t kMaxColumnLetters = 3;
// Nine digits at most keep a row below one billion, inside int.
constexpr int kMaxRowDigits = 9;

bool IsUpperLetter(wchar_t c) {
  return c >= L'A' && c <= L'Z';
}
bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

// Reads the digits at pos into value; false when there are none or too many to be a row.
bool ReadRow(const std::wstring& text, size_t pos, int& value) {
  int result = 0;
  int digits = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits) {
    // A tenth digit rejects the whole number instead of stopping after nine.
    if (digits == kMaxRowDigits) return false;
    result = result * 10 + (text[pos] - L'0');
  }
  if (digits == 0) return false;
  value = result;
  return true;
}

enum class Reference { None, Cell, WholeRow };

// Reads "$<letters>$<row>" or "$<row>" starting at the dollar sign at pos.
Reference ReadAbsoluteReference(const std::wstring& text, size_t pos, int& row, int& column) {
  if (pos >= text.size() || text[pos] != L'$') return Reference::None;
  ++pos;
  // A digit right after the first dollar sign means a whole-row reference such as $5; no column
  // follows it.
  if (pos < text.size() && IsDigit(text[pos]))
    return ReadRow(text, pos, row) ? Reference::WholeRow : Reference::None;
  const int value = ReadColumnLetters(text, pos);
  // The letters must be followed by a second dollar sign, so $B3 is refused.
  if (value == 0 || pos >= text.size() || text[pos] != L'$') return Reference::None;
  int rowValue = 0;
  if (!ReadRow(text, pos + 1, rowValue)) return Reference::None;
  row = rowValue;
  column = value;
  return Reference::Cell;
}

int ParseFrom(const std::wstring& text, size_t pos, int& row, int& column, bool acceptWholeRow) {
  // The reference is read into copies, so row and column change only for a result that is used.
  int newRow = row;
  int newColumn = column;
  switch (ReadAbsoluteReference(text, pos, newRow, newColumn)) {
    case Reference::Cell:
      row = newRow;
      column = newColumn;
      return 1;
    case Reference::WholeRow:
      // A whole row sets only the row, and only when the caller accepts it; the result is still 0.
      if (acceptWholeRow) row = newRow;
      return 0;
    case Reference::None:
      return 0;
  }
  return 0;
}

}  // namespace

int ReadColumnLetters(const std::wstring& text, size_t& pos) {
  size_t end = pos;
  int column = 0;
  while (end < text.size() && IsUpperLetter(text[end])) {
    // A fourth letter makes the whole read fail; it does not stop after three.
    if (end - pos == kMaxColumnLetters) return 0;
    // Base 26 with digits 1 to 26. For example, XFD is 24*676 + 6*26 + 4 = 16384, while XFE gives
    // 16385 and is refused.
    column = column * 26 + (text[end] - L'A' + 1);
    ++end;
  }
  if (column == 0 || column > kMaxWorksheetColumn) return 0;
  pos = end;
  return column;
}

std::wstring ColumnName(int column) {
  if (column < 1 || column > kMaxWorksheetColumn) return L"";
  std::wstring letters;
  // Bijective base 26, built from the right. For 28: (27 % 26) gives B, then rest = 27/26 = 1
  // gives A, so the result is "AB". For 26: 25 gives Z, then rest = 0, so the result is "Z".
  for (int rest = column; rest > 0; rest = (rest - 1) / 26)
    letters.insert(letters.begin(), static_cast<wchar_t>(L'A' + (rest - 1) % 26));
  return letters;
}

std::wstring MakeCellAddress(int row, int column) {
  if (row < 1 || column < 1) {
    ReportHelperMessage({L"The row index and column index should be a positive number."});
    return L"";
  }
  const std::wstring letters = ColumnName(column);
  if (letters.empty()) return L"";
  // For example, row 3 and column 2 give "$B$3".
  return L"$" + letters + L"$" + std::to_wstring(row);
}

int ParseCellAddress(const std::wstring& address, int& row, int& column) {
  const size_t dollar = address.find(L'$');
  if (dollar == std::wstring::npos) return 0;
  return ParseFrom(address, dollar, row, column, true);
}

int ParseRangeEnd(const std::wstring& address, int& row, int& column) {
  const size_t colon = address.find(L':');
  if (colon == std::wstring::npos) return 0;
  // The text after the colon must itself start with a dollar sign, or the result is 0.
  return ParseFrom(address, colon + 1, row, column, true);
}

int ParseCellAddressNoCase(const std::wstring& address, int& row, int& column) {
  // Upper-casing first lets $b$3 read as $B$3.
  const std::wstring upper = MakeUpper(address);
  const size_t dollar = upper.find(L'$');
  if (dollar == std::wstring::npos) return 0;
  return ParseFrom(upper, dollar, row, column, false);
}
