/*
 * Decides which conditional formats hold for one cell by having Excel evaluate them: a cell-value
 * condition becomes a comparison formula built from its operator, its formulas and the cell's
 * address, and the application evaluates it, while expression, text, blank and non-blank
 * conditions are evaluated by the worksheet after the cell is activated once. Before evaluation
 * every formula goes through TranslateFormulaReferences, which moves relative references from the
 * top-left cell of the condition's AppliesTo range onto this cell. Each condition that matches
 * copies its interior, borders and font into the record through the shared cell readers.
 */
#include "addin/export/ConditionalFormats.h"

#include <CAreas.h>
#include <CBorders.h>
#include <CFont0.h>
#include <CFormatCondition.h>
#include <CFormatConditions.h>
#include <CInterior.h>
#include <ExcelConstants.h>
#include <ExcelInterfaces.h>
#include <comutil.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "addin/export/AddinMessages.h"
#include "addin/export/CellFormatReaders.h"
#include "addin/export/VariantValues.h"
#include "common/CellAddress.h"
#include "common/WhiteSpace.h"

namespace {

// A formula longer than this many characters comes back untranslated.
constexpr size_t kMaxTranslatedFormula = 1023;
// Excel shortens an address text beyond this length; the areas then give the whole of it.
constexpr size_t kLongAddress = 240;

bool IsUpper(wchar_t c) {
  return c >= L'A' && c <= L'Z';
}
bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}
bool IsLetter(wchar_t c) {
  return IsUpper(c) || (c >= L'a' && c <= L'z');
}
bool IsTokenChar(wchar_t c) {
  return IsLetter(c) || IsDigit(c) || c == L'$';
}

// Reads "[$]letters[$]digits" at pos; false unless the whole text is consumed and the row and
// column lie on a worksheet.
bool ReadReference(const std::wstring& text, size_t pos, bool& columnAbsolute, int& column, bool& rowAbsolute,
                   int& row) {
  columnAbsolute = pos < text.size() && text[pos] == L'$';
  if (columnAbsolute) ++pos;
  column = ReadColumnLetters(text, pos);
  if (column == 0) return false;
  rowAbsolute = pos < text.size() && text[pos] == L'$';
  if (rowAbsolute) ++pos;
  long long rowValue = 0;
  size_t digits = 0;
  // The loop stops as soon as the value passes the last worksheet row, so a long digit run cannot
  // overflow; any digits left over then fail the end test. Example: "$B$12" gives column 2,
  // absolute, and row 12, absolute.
  while (pos < text.size() && IsDigit(text[pos]) && rowValue <= kMaxWorksheetRow) {
    rowValue = rowValue * 10 + (text[pos] - L'0');
    ++pos, ++digits;
  }
  if (digits == 0 || pos != text.size() || rowValue < 1 || rowValue > kMaxWorksheetRow) return false;
  row = static_cast<int>(rowValue);
  return true;
}

std::wstring AbsoluteAddress(CRange& range) {
  // The value 1 makes both row and column absolute, in A1 style, with no external prefix, so a
  // cell reads like $B$5.
  VARIANT absolute = LongArgument(1), external = MissingArgument(), relativeTo = MissingArgument();
  return range.get_Address(absolute, absolute, xlA1, external, relativeTo);
}

// Excel shortens a long AppliesTo address; when its areas say more than the text, the areas'
// own addresses make the whole of it.
std::wstring AppliesToAddress(CFormatCondition& condition) {
  CRange appliesTo(condition.get_AppliesTo());
  std::wstring address = AbsoluteAddress(appliesTo);
  // A text of up to kLongAddress characters is taken whole. A longer one is still kept when it has
  // one comma fewer than there are areas, for example 3 commas for 4 areas.
  if (address.size() <= kLongAddress) return address;
  const long commas = static_cast<long>(std::count(address.begin(), address.end(), L','));
  CAreas areas(appliesTo.get_Areas());
  const long count = areas.get_Count();
  if (commas + 1 == count) return address;
  std::wstring joined;
  for (long i = 1; i <= count; ++i) {
    CRange area(areas.get_Item(i));
    if (i > 1) joined += L",";
    joined += AbsoluteAddress(area);
  }
  return joined;
}

std::wstring CellValueFormulaPart(const std::wstring& formula, const std::wstring& cellAddress,
                                  const std::wstring& appliesTo, int excelVersion) {
  std::wstring text = TrimLeft(formula);
  // Leading blanks are trimmed and a leading "=" is dropped, so the part can sit inside the larger
  // formula built below.
  if (!text.empty() && text.front() == L'=') text.erase(0, 1);
  return TranslateFormulaReferences(text, cellAddress, appliesTo, excelVersion);
}

// The test a cell-value condition stands for; empty for an operator Excel does not have.
std::wstring CellValueFormula(long op, const std::wstring& a, const std::wstring& f1,
                              const std::wstring& f2) {
  // op uses Excel's operator numbers, from 1 (between) to 8 (less or equal), and between includes
  // both ends. Example: op 1 with $B$5, 1 and 10 gives AND(1<=$B$5, $B$5<=10).
  switch (op) {
    case 1:
      return L"AND(" + f1 + L"<=" + a + L", " + a + L"<=" + f2 + L")";
    case 2:
      return L"OR(" + f1 + L">" + a + L", " + a + L">" + f2 + L")";
    case 3:
      return a + L"=" + f1;
    case 4:
      return a + L"<>" + f1;
    case 5:
      return a + L">" + f1;
    case 6:
      return a + L"<" + f1;
    case 7:
      return a + L">=" + f1;
    case 8:
      return a + L"<=" + f1;
    default:
      return {};
  }
}

bool IsTrue(const VARIANT& value) {
  return value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
}

// An expression's result counts as a match when it is true, a non-zero number, or an array whose
// first element is true.
bool ExpressionMatches(const VARIANT& value) {
  switch (value.vt) {
    case VT_BOOL:
      return value.boolVal != VARIANT_FALSE;
    case VT_I4:
      return value.lVal != 0;
    case VT_I8:
      return value.llVal != 0;
    case VT_R4:
      // Values within 1e-6 of zero count as zero, so 1e-9 does not match.
      return std::fabs(value.fltVal) > 1e-6;
    case VT_R8:
      return std::fabs(value.dblVal) > 1e-6;
    default:
      break;
  }
  // Apart from the scalars above, only a one-dimensional array is looked at, and only its element
  // at the lower bound.
  if ((value.vt & VT_ARRAY) == 0 || value.parray == nullptr || SafeArrayGetDim(value.parray) != 1)
    return false;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(value.parray, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(value.parray, 1, &upper)) || upper < lower) {
    return false;
  }
  if ((value.vt & VT_TYPEMASK) == VT_BOOL) {
    VARIANT_BOOL first = VARIANT_FALSE;
    return SUCCEEDED(SafeArrayGetElement(value.parray, &lower, &first)) && first != VARIANT_FALSE;
  }
  // In a VARIANT array the first element must be a true Boolean; a non-zero number there does not
  // match, unlike a plain number result.
  if ((value.vt & VT_TYPEMASK) != VT_VARIANT) return false;
  VARIANT first;
  VariantInit(&first);
  const bool matches = SUCCEEDED(SafeArrayGetElement(value.parray, &lower, &first)) && IsTrue(first);
  VariantClear(&first);
  return matches;
}

bool CellValueMatches(CFormatCondition& condition, const std::wstring& cellAddress,
                      const std::wstring& appliesTo, AreaExcelObjects& excel, int excelVersion) {
  const std::wstring f1 =
      CellValueFormulaPart(condition.get_Formula1(), cellAddress, appliesTo, excelVersion);
  const std::wstring f2 =
      CellValueFormulaPart(condition.get_Formula2(), cellAddress, appliesTo, excelVersion);
  const std::wstring formula = CellValueFormula(condition.get_Operator(), cellAddress, f1, f2);
  // An operator outside 1 to 8 never matches.
  if (formula.empty()) return false;
  _variant_t argument(formula.c_str());
  VARIANT result = excel.application.Evaluate(argument);
  // Only a Boolean true from the application's Evaluate counts; a number or an error value is no
  // match.
  const bool matches = IsTrue(result);
  VariantClear(&result);
  return matches;
}

bool ExpressionConditionMatches(CFormatCondition& condition, CRange& cell, bool& activated,
                                const std::wstring& cellAddress, const std::wstring& appliesTo,
                                AreaExcelObjects& excel, int excelVersion) {
  try {
    // The flag is shared with WalkConditions, so the cell is activated at most once per walk,
    // before the first expression is evaluated.
    if (!activated) {
      VARIANT ignored = cell.Activate();
      VariantClear(&ignored);
      activated = true;
    }
    const std::wstring formula =
        TranslateFormulaReferences(condition.get_Formula1(), cellAddress, appliesTo, excelVersion);
    _variant_t argument(formula.c_str());
    VARIANT result = excel.worksheet.Evaluate(argument);
    const bool matches = ExpressionMatches(result);
    VariantClear(&result);
    return matches;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

void ApplyConditionFormats(CellTransferRecord& record, CFormatCondition& condition, CRange& cell,
                           AreaExcelObjects& excel, int excelVersion) {
  CInterior interior(condition.get_Interior());
  // Each part is read only when the condition gives one, and the readers write over what the
  // record already holds.
  if (interior.m_lpDispatch != nullptr) ReadCellInterior(record, interior, excel.workbook, excelVersion);
  CBorders borders(condition.get_Borders());
  if (borders.m_lpDispatch != nullptr) ReadCellBorders(record, borders, true, false);
  CFont0 font(condition.get_Font());
  if (font.m_lpDispatch != nullptr) ReadCellFont(record, font, cell, false);
}

// The item as a FormatCondition; null for colour scales, data bars and icon sets.
IDispatch* AsFormatCondition(IDispatch* item) {
  IDispatch* condition = nullptr;
  if (item != nullptr) {
    // The item is released in every case; the caller owns only the returned interface, which
    // CFormatCondition takes over.
    if (FAILED(item->QueryInterface(IID_ExcelFormatCondition, reinterpret_cast<void**>(&condition)))) {
      condition = nullptr;
    }
    item->Release();
  }
  return condition;
}

void WalkConditions(CellTransferRecord& record, CRange& cell, AreaExcelObjects& excel, int excelVersion) {
  CFormatConditions conditions(cell.get_FormatConditions());
  const long count = conditions.get_Count();
  if (count == 0) return;
  const std::wstring cellAddress = AbsoluteAddress(cell);
  bool activated = false;
  // Excel's collection is 1-based, so the walk runs from count down to 1.
  for (long index = count; index >= 1; --index) {
    VARIANT itemIndex = LongArgument(index);
    IDispatch* item = AsFormatCondition(conditions.Item(itemIndex));
    if (item == nullptr) continue;
    CFormatCondition condition(item);
    std::wstring appliesTo;
    bool stopIfTrue = false;
    // Before Excel 12, appliesTo stays empty and StopIfTrue stays false, so every matching
    // condition is applied and its references stay as Excel gives them.
    if (excelVersion >= kExcelVersionWithAppliesTo) {
      appliesTo = AppliesToAddress(condition);
      stopIfTrue = condition.get_StopIfTrue() != FALSE;
    }
    const long type = condition.get_Type();
    bool matches = false;
    // Any other type is not evaluated and counts as no match.
    if (type == xlCellValue) {
      matches = CellValueMatches(condition, cellAddress, appliesTo, excel, excelVersion);
    } else if (type == xlExpression || type == xlTextString || type == xlBlanksCondition ||
               type == xlNoBlanksCondition) {
      matches =
          ExpressionConditionMatches(condition, cell, activated, cellAddress, appliesTo, excel, excelVersion);
    }
    if (!matches) continue;
    ApplyConditionFormats(record, condition, cell, excel, excelVersion);
    if (stopIfTrue) return;
  }
}

// The top-left cell of an applies-to text, the cell its relative references count from.
void ReferenceCellOf(const std::wstring& appliesTo, int& referenceRow, int& referenceColumn) {
  // The reference starts at INT_MAX, INT_MAX and is lowered part by part; the loop also reads the
  // part after the last comma and ends at start = size + 1. Example: "$C$3:$D$9,$A$1" gives row 3,
  // column 3 from the range, then row 1, column 1 from the single cell.
  size_t start = 0;
  while (start <= appliesTo.size()) {
    size_t comma = appliesTo.find(L',', start);
    if (comma == std::wstring::npos) comma = appliesTo.size();
    const std::wstring part = Trim(std::wstring_view(appliesTo).substr(start, comma - start));
    int row = 0, column = 0;
    // A part that does not parse, an empty appliesTo included, counts as row 0, column 0, which
    // every branch below takes; relative parts then land on the cell itself.
    if (!ParseAbsoluteCellRef(part, row, column)) row = column = 0;
    // A single cell replaces the reference only when it lies above and to the left in both; a
    // range lowers the row and the column each on its own.
    if (part.find(L':') == std::wstring::npos) {
      if (row <= referenceRow && column <= referenceColumn) referenceRow = row, referenceColumn = column;
    } else {
      referenceRow = std::min(referenceRow, row);
      if (column <= referenceColumn) referenceColumn = column;
    }
    start = comma + 1;
  }
}

}  // namespace

void ApplyConditionalFormats(CellTransferRecord& record, CRange& cell, AreaExcelObjects& excel,
                             int excelVersion) {
  try {
    // An exception ends the walk but keeps whatever earlier matches already wrote into the record.
    WalkConditions(record, cell, excel, excelVersion);
  } catch (CException* e) {
    e->Delete();
  }
}

bool ParseAbsoluteCellRef(const std::wstring& text, int& row, int& column) {
  // Only the text from the first "$" counts, up to the first non-token character: "Sheet1!$B$5"
  // and "$B$5:$C$9" both read as row 5, column 2, while "$B5" fails and leaves row and column
  // untouched.
  const size_t dollar = text.find(L'$');
  if (dollar == std::wstring::npos) return false;
  size_t end = dollar + 1;
  while (end < text.size() && IsTokenChar(text[end])) ++end;
  bool columnAbsolute = false, rowAbsolute = false;
  int readRow = 0, readColumn = 0;
  if (!ReadReference(text.substr(dollar, end - dollar), 0, columnAbsolute, readColumn, rowAbsolute,
                     readRow) ||
      !columnAbsolute || !rowAbsolute) {
    return false;
  }
  row = readRow;
  column = readColumn;
  return true;
}

std::wstring TranslateReference(const std::wstring& token, int cellRow, int cellColumn, int referenceRow,
                                int referenceColumn) {
  bool columnAbsolute = false, rowAbsolute = false;
  int row = 0, column = 0;
  if (!ReadReference(token, 0, columnAbsolute, column, rowAbsolute, row)) return token;
  // Example with reference cell B2 (row 2, column 2) and cell D5 (row 5, column 4): "A1" names row
  // 5 + 1 - 2 = 4 and column 1 + 4 - 2 = 3, which is C4; "$A1" keeps column 1 and names row 4.
  if (columnAbsolute && rowAbsolute) return token;
  // A reference cell below row 1, as from an unparsed appliesTo, sends the relative part to the
  // cell's own row or column.
  if (!rowAbsolute) row = referenceRow < 1 ? cellRow : cellRow + row - referenceRow;
  if (!columnAbsolute) column = referenceColumn < 1 ? cellColumn : column + cellColumn - referenceColumn;
  if (row < 1 || column < 1 || row > kMaxWorksheetRow || column > kMaxWorksheetColumn) {
    ReportHelperMessage({FormatMessageText(addin_messages::kFailedAbsoluteAddress, cellRow, cellColumn)});
    return MakeCellAddress(cellRow, cellColumn);
  }
  return MakeCellAddress(row, column);
}

std::wstring TranslateFormulaReferences(const std::wstring& formula, const std::wstring& cellAddress,
                                        const std::wstring& appliesTo, int excelVersion) {
  int cellRow = 0, cellColumn = 0;
  // Nothing is translated for versions before 12, for an address of fewer than two characters, or
  // for one that is not fully absolute.
  if (excelVersion < kExcelVersionWithAppliesTo || cellAddress.size() <= 1 ||
      !ParseAbsoluteCellRef(cellAddress, cellRow, cellColumn) || cellRow == 0 || cellColumn == 0) {
    return formula;
  }
  int referenceRow = INT_MAX, referenceColumn = INT_MAX;
  ReferenceCellOf(appliesTo, referenceRow, referenceColumn);
  if (formula.size() > kMaxTranslatedFormula) return formula;

  std::wstring result;
  size_t pos = 0;
  while (pos < formula.size()) {
    if (formula[pos] == L'"') {
      // A text constant is no reference, whatever it spells.
      const size_t close = formula.find(L'"', pos + 1);
      // An unclosed quote copies the rest of the formula unchanged.
      const size_t end = close == std::wstring::npos ? formula.size() : close + 1;
      result.append(formula, pos, end - pos);
      pos = end;
      continue;
    }
    if (!IsTokenChar(formula[pos])) {
      result += formula[pos++];
      continue;
    }
    size_t end = pos;
    while (end < formula.size() && IsTokenChar(formula[end])) ++end;
    const std::wstring token = formula.substr(pos, end - pos);
    // A token that starts with a digit is a number, as in 1E5, and stays as it is.
    const bool number = !IsLetter(token.front()) && token.front() != L'$';
    const bool fullyAbsolute = std::count(token.begin(), token.end(), L'$') == 2;
    // LOG10( or ATAN2( spell cells of a wide sheet but name functions.
    const bool function = end < formula.size() && formula[end] == L'(';
    // Single characters, tokens over 12 characters and fully absolute tokens are kept; names
    // without row digits, such as SUM or TRUE, reach TranslateReference and come back unchanged.
    // Example: "A1>B$1" for cell $D$5 with appliesTo "$B$2:$C$9" turns A1 into C4 and B$1 into
    // column D, row 1.
    if (number || token.size() < 2 || token.size() > 12 || fullyAbsolute || function) {
      result += token;
    } else {
      result += TranslateReference(token, cellRow, cellColumn, referenceRow, referenceColumn);
    }
    pos = end;
  }
  return result;
}
