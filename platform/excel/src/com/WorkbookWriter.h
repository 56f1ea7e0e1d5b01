#pragma once
// Writes a workbook as an .xlsx file: its sheets with their values and formulas, and when it was
// saved (its core properties' modified date). Formats, sizes,
// drawings and the rest are not written; a saved workbook reopens with its cells' values.

#include <excelsim/Workbook.h>

#include <filesystem>

namespace excelcom {

// False when the file cannot be written.
bool WriteWorkbook(const excelsim::Workbook& book, const std::filesystem::path& file);

}  // namespace excelcom
