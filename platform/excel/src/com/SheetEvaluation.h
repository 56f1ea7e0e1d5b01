#pragma once
// Evaluate of Application and Worksheet: a formula over the cells of one sheet.

#include <string>

#include "com/DispatchCall.h"
#include "com/ExcelObjects.h"

namespace excelcom {

// Puts the result into the call's result as Excel gives it: VT_BOOL, VT_R8, VT_BSTR, or VT_ERROR
// with Excel's error value.
void EvaluateOnSheet(const ExcelState& excel, const WorkbookRef& workbook, const SheetRef& sheet,
                     const std::wstring& formula, DispatchCall& call);

}  // namespace excelcom
