#pragma once
// Opens an .xlsx (or .xlsm) file into a workbook: transitional and strict Open XML.

#include <cstddef>
#include <memory>
#include <string>

#include "excelsim/Workbook.h"

namespace excelsim {

struct LoadResult {
  std::unique_ptr<Workbook> workbook;  // null when the file could not be read
  std::wstring error;                  // why, for a message
  bool beyondBudget = false;           // refused for what holding it would take, not for its form
};

// What reading a workbook may hold at once, in bytes of memory, all that the reading thread
// allocates counted: a workbook that needs more is refused, and what was built for it is freed.
inline constexpr std::size_t kWorkbookReadBudget = std::size_t{1} << 30;
// Excel's refusal of a task, opening a file among them, that needs more memory than it can have:
// the error of a workbook refused for the budget.
inline constexpr const wchar_t* kNoResourcesText =
    L"Excel cannot complete this task with available resources. Choose less data or close other "
    L"applications.";

LoadResult LoadXlsx(const std::wstring& path, std::size_t budgetBytes = kWorkbookReadBudget);

}  // namespace excelsim
