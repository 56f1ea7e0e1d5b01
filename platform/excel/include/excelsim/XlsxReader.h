#pragma once
// Opens an .xlsx (or .xlsm) file into a workbook: transitional and strict Open XML.

#include <memory>
#include <string>

#include "excelsim/Workbook.h"

namespace excelsim {

struct LoadResult {
  std::unique_ptr<Workbook> workbook;  // null when the file could not be read
  std::wstring error;                  // why, for a message
};

LoadResult LoadXlsx(const std::wstring& path);

}  // namespace excelsim
