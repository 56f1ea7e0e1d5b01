#pragma once
// Cell values as Range.Value gives and takes them, and the searches of Range.Find.

#include <ole2.h>

#include <optional>
#include <utility>

#include <excelsim/CellRange.h>
#include "com/ExcelState.h"

namespace excelcom {

// VT_EMPTY, VT_R8, VT_CY (a currency format), VT_DATE (a date format), VT_BSTR, VT_BOOL or
// VT_ERROR; Value2 (`plain`) gives numbers as VT_R8 whatever their format.
VARIANT CellVariant(const WorkbookState& workbook, const excelsim::Worksheet& sheet, long row, long column,
                    bool plain);

// What typing a value into a cell stores: numbers and TRUE/FALSE as such, anything else as text.
excelsim::CellValue TypedValue(const VARIANT& value);

// The cell a Find gives: its displayed text holds `what` ("*" any value), searched by rows or by
// columns, forwards from the area's start or backwards from its end.
std::optional<std::pair<long, long>> FindCell(const excelsim::Worksheet& sheet,
                                              const excelsim::CellRange& area, const std::wstring& what,
                                              bool byRows, bool previous);

}  // namespace excelcom
