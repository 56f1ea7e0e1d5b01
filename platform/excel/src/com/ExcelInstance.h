#pragma once
// Starting and quitting an Excel: its main window, its Application object in the running-object
// table, its add-ins.

#include <vector>

#include "com/ExcelObjects.h"

namespace excelcom {

// Excel's class id, under which "Excel.Application" is registered and found running.
inline constexpr CLSID kExcelApplicationClsid = {0x00024500, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// An Excel the user starts shows itself with a new workbook; one started for automation starts
// hidden and empty. Both load their add-ins and announce themselves as running.
ExcelRef StartExcelInstance(bool startedByUser);
void ShowExcel(ExcelState& excel, bool visible);
// Closes the workbooks (asking about unsaved changes while alerts are on; a Cancel keeps Excel
// running), disconnects the COM add-ins, and ends the instance.
void QuitExcel(ExcelRef excel);
// The Excels that run, the first started first.
std::vector<ExcelRef> RunningExcels();

}  // namespace excelcom
