#pragma once
// Constructors of the automation objects of Excel's model, each a view onto the running
// instance's state. Every function returns a new object holding one reference for the caller.

#include <ole2.h>

#include <memory>
#include <vector>

#include <excelsim/CellRange.h>
#include "com/ExcelState.h"

namespace excelcom {

using ExcelRef = std::shared_ptr<ExcelState>;
using WorkbookRef = std::shared_ptr<WorkbookState>;
using SheetRef = std::shared_ptr<SheetState>;

IDispatch* NewApplication(ExcelRef excel);
IDispatch* NewWorkbooks(ExcelRef excel);
IDispatch* NewWorkbook(ExcelRef excel, WorkbookRef workbook);
IDispatch* NewSheets(ExcelRef excel, WorkbookRef workbook);
IDispatch* NewWorksheet(ExcelRef excel, WorkbookRef workbook, SheetRef sheet);
IDispatch* NewRange(ExcelRef excel, WorkbookRef workbook, SheetRef sheet,
                    std::vector<excelsim::CellRange> areas);
IDispatch* NewAddIns(ExcelRef excel);
IDispatch* NewComAddIns(ExcelRef excel);
IDispatch* NewComAddIn(ExcelRef excel, std::shared_ptr<ComAddInState> addIn);
IDispatch* NewDocumentProperties(ExcelRef excel, WorkbookRef workbook);
IDispatch* NewWindow(ExcelRef excel);
IDispatch* NewDialogs(ExcelRef excel);
IDispatch* NewPageSetup(ExcelRef excel, WorkbookRef workbook, SheetRef sheet);
IDispatch* NewNames(ExcelRef excel, WorkbookRef workbook);

// Calls on an Excel that has quit fail as calls on a vanished server do.
void CheckRunning(const ExcelState& excel);
// Calls on a closed workbook (or a sheet of one) fail as Excel's do on deleted objects.
void CheckOpen(const ExcelState& excel, const WorkbookState& workbook);

}  // namespace excelcom

namespace excelcom {

IDispatch* NewName(ExcelRef excel, WorkbookRef workbook, size_t index);
// The shape the user selected, as Selection gives it (a Shape, not a Range).
IDispatch* NewSelectedShape(ExcelRef excel, WorkbookRef workbook, SheetRef sheet);
IDispatch* NewShapes(ExcelRef excel, WorkbookRef workbook, SheetRef sheet);

}  // namespace excelcom

namespace excelcom {

IDispatch* NewAreas(ExcelRef excel, WorkbookRef workbook, SheetRef sheet,
                    std::vector<excelsim::CellRange> areas);

}  // namespace excelcom
