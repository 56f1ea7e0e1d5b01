#pragma once
// Evaluate of Application and Worksheet: a formula over the cells of one sheet; and the automatic
// calculation that follows a changed value.

#include <string>

#include "com/DispatchCall.h"
#include "com/ExcelObjects.h"

namespace excelcom {

// Puts the result into the call's result as Excel gives it: VT_BOOL, VT_R8, VT_BSTR, or VT_ERROR
// with Excel's error value.
void EvaluateOnSheet(const ExcelState& excel, const WorkbookRef& workbook, const SheetRef& sheet,
                     const std::wstring& formula, DispatchCall& call);

// Computes every formula of the workbook again, as Excel does after a value changes while
// calculation is automatic. Formulas that read other formulas see their new results.
void Recalculate(WorkbookState& workbook);

}  // namespace excelcom
