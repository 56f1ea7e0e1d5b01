#pragma once
// Workbooks coming into Excel (new, or opened from a file) and going out (saved, closed).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "com/ExcelState.h"

namespace excelcom {

// A new workbook of one empty sheet "Sheet1".
std::shared_ptr<WorkbookState> CreateBlankWorkbook(const std::wstring& name);
// Opens a workbook file. A missing file or one that is no readable workbook raises Excel's
// error with its text; nothing is opened then.
std::shared_ptr<WorkbookState> LoadWorkbook(const std::wstring& path);

// Saves in place; a workbook never saved goes to the user's Documents folder.
void SaveWorkbook(ExcelState& excel, WorkbookState& workbook);
void SaveWorkbookAs(ExcelState& excel, WorkbookState& workbook, const std::wstring& path);

// Closes a workbook. Without a SaveChanges answer Excel asks the user about unsaved changes
// while alerts are on; Cancel leaves the workbook open and fails the call.
void CloseAsUser(ExcelState& excel, const std::shared_ptr<WorkbookState>& workbook,
                 std::optional<bool> saveChanges);

// The workbook palette's colour of an index 1-56, as Workbook.Colors gives it.
long PaletteColor(const WorkbookState& workbook, long index);

// A file's modification time as an automation date in local time; nothing when unreadable.
std::optional<double> FileSaveTime(const std::wstring& path);
// A time in seconds since 1970-01-01 UTC as an automation date in local time, as Excel shows
// its document properties' dates.
double LocalAutomationDate(std::int64_t seconds);

}  // namespace excelcom
