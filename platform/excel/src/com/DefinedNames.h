#pragma once
// Defined names of a workbook as Excel shows and resolves them.

#include <optional>
#include <vector>

#include <excelsim/CellRange.h>
#include "com/ExcelState.h"

namespace excelcom {

// "Print_Area" of a sheet shows as "Sheet1!Print_Area"; a workbook name as itself.
std::wstring DisplayName(const WorkbookState& workbook, const excelsim::DefinedName& name);

// The areas a name refers to on a sheet, when it names cells of that sheet.
std::optional<std::vector<excelsim::CellRange>> NameAreas(const WorkbookState& workbook,
                                                          const SheetState& sheet,
                                                          const excelsim::DefinedName& name);

// The index of a visible name referring exactly to these areas of the sheet.
std::optional<size_t> NameOfAreas(const WorkbookState& workbook, const SheetState& sheet,
                                  const std::vector<excelsim::CellRange>& areas);

// Resolves a name as Range("name") does on a sheet: its own names first, then the workbook's.
std::optional<std::vector<excelsim::CellRange>> ResolveName(const WorkbookState& workbook,
                                                            const SheetState& sheet,
                                                            const std::wstring& text);

}  // namespace excelcom
