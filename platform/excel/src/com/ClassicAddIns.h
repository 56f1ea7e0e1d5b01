#pragma once
// Excel's classic add-ins (.xlam and the like): those it opens at start-up are the OPEN, OPEN1, ...
// values under its Options key; those only listed are the values of its Add-in Manager key.

#include "com/ExcelState.h"

namespace excelcom {

inline constexpr const wchar_t* kExcelOptionsKey = L"Software\\Microsoft\\Office\\16.0\\Excel\\Options";
inline constexpr const wchar_t* kAddInManagerKey =
    L"Software\\Microsoft\\Office\\16.0\\Excel\\Add-in Manager";

void LoadClassicAddIns(ExcelState& excel);
// Installing opens the add-in and keeps it in the start-up list; uninstalling closes it and
// leaves it listed only.
void SetAddInInstalled(ExcelState& excel, AddInState& addIn, bool installed);

}  // namespace excelcom
