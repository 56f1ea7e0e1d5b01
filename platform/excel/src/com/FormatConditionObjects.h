#pragma once
// FormatConditions of a range and their items.

#include "com/ExcelObjects.h"

namespace excelcom {

IDispatch* NewFormatConditions(ExcelRef excel, WorkbookRef workbook, SheetRef sheet,
                               excelsim::CellRange area);

}  // namespace excelcom
