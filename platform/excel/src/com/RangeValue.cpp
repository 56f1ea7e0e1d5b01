/*
 * Converts between stored cell values and VARIANTs, and finds the cell Range.Find returns.
 * CellVariant turns one stored cell into a VARIANT, letting its date or currency format choose the
 * type unless plain is set. TypedValue reads a put VARIANT the way typing parses text. FindCell
 * scans the sheet's stored cells inside one area and keeps the best match in row or column order.
 */
#include "com/RangeValue.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "com/DispatchCall.h"

namespace excelcom {

VARIANT CellVariant(const WorkbookState&, const excelsim::Worksheet& sheet, long row, long column,
                    bool plain) {
  VARIANT v;
  VariantInit(&v);
  const excelsim::Cell* cell = sheet.FindCell(row, column);
  // A cell with no stored entry, like an Empty value, leaves v as VT_EMPTY from VariantInit.
  if (!cell) return v;
  const excelsim::CellValue& value = cell->value;
  switch (value.kind) {
    case excelsim::CellValue::Kind::Empty:
      break;
    case excelsim::CellValue::Kind::Number:
      if (!plain && sheet.TypeOf(row, column) == excelsim::ValueType::Date) {
        v.vt = VT_DATE;
        v.date = value.number;
      } else if (!plain && sheet.NumberFormatOf(row, column)->IsCurrency() &&
                 std::fabs(value.number) < 9.2e14) {
        v.vt = VT_CY;
        v.cyVal.int64 = static_cast<long long>(std::llround(value.number * 10000.0));
      } else {
        v.vt = VT_R8;
        v.dblVal = value.number;
      }
      break;
    case excelsim::CellValue::Kind::Text:
      v.vt = VT_BSTR;
      v.bstrVal = SysAllocStringLen(value.text.c_str(), static_cast<UINT>(value.text.size()));
      break;
    case excelsim::CellValue::Kind::Boolean:
      v.vt = VT_BOOL;
      v.boolVal = value.boolean ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case excelsim::CellValue::Kind::Error:
      v.vt = VT_ERROR;
      v.scode = static_cast<SCODE>(0x800A0000u + static_cast<unsigned>(value.error));
      break;
  }
  return v;
}

excelsim::CellValue TypedValue(const VARIANT& value) {
  const VARIANT& v = Dereference(value);
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) return {};
  if (v.vt == VT_BOOL) return excelsim::CellValue::Boolean(v.boolVal != 0);
  if (v.vt != VT_BSTR) {
    auto n = VariantNumber(v);
    return n ? excelsim::CellValue::Number(*n) : excelsim::CellValue{};
  }
  std::wstring text = v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
  if (text.empty()) return {};
  std::wstring upper;
  // TRUE and FALSE match without case, so "true" and "False" store booleans.
  for (wchar_t c : text) upper += static_cast<wchar_t>(std::towupper(c));
  if (upper == L"TRUE") return excelsim::CellValue::Boolean(true);
  if (upper == L"FALSE") return excelsim::CellValue::Boolean(false);
  wchar_t* end = nullptr;
  double n = std::wcstod(text.c_str(), &end);
  // The whole text must parse and may not start with white space, which wcstod would otherwise
  // skip: "12.5" stores a number, while " 12", "12 " and "12abc" store text.
  if (end != text.c_str() && *end == 0 && !std::iswspace(text[0])) return excelsim::CellValue::Number(n);
  return excelsim::CellValue::Text(text);
}

std::optional<std::pair<long, long>> FindCell(const excelsim::Worksheet& sheet,
                                              const excelsim::CellRange& area, const std::wstring& what,
                                              bool byRows, bool previous) {
  std::wstring needle;
  // Lowercasing both sides makes the match case-insensitive, so an empty What is found in every
  // nonempty cell.
  for (wchar_t c : what) needle += static_cast<wchar_t>(std::towlower(c));
  auto matches = [&](long row, long column, const excelsim::Cell& cell) {
    if (cell.value.kind == excelsim::CellValue::Kind::Empty) return false;
    if (needle == L"*") return true;
    std::wstring text;
    for (wchar_t c : sheet.Text(row, column)) text += static_cast<wchar_t>(std::towlower(c));
    return text.find(needle) != std::wstring::npos;
  };
  std::optional<std::pair<long, long>> best;
  // Orders cells by rows (row, then column) or by columns (column, then row).
  auto key = [&](long r, long c) { return byRows ? std::make_pair(r, c) : std::make_pair(c, r); };
  // Only stored cells are visited, and the best is chosen by key, so the order of Cells() does not
  // matter. Among B1 and A2, searching forward by rows gives B1 because (1, 2) < (2, 1); forward
  // by columns gives A2.
  for (const auto& [position, cell] : sheet.Cells()) {
    auto [row, column] = position;
    if (!area.Contains(row, column) || !matches(row, column, cell)) continue;
    if (!best || (previous ? key(row, column) > key(best->first, best->second)
                           : key(row, column) < key(best->first, best->second)))
      best = position;
  }
  return best;
}

}  // namespace excelcom
