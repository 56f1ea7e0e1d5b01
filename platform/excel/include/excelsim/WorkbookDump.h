#pragma once
// A workbook as text people can check against Excel: one JSON object per line for each cell of
// a range, then one per drawing object of the sheet.

#include <string>
#include <vector>

#include "excelsim/Workbook.h"

namespace excelsim {

struct DumpTarget {
  const Worksheet* sheet = nullptr;
  CellRange range;
};

// "SHEET!RANGE" (the sheet name may be quoted 'like this'); an empty target is the used range
// of the first sheet. False with a message when the sheet or range does not exist.
bool ResolveDumpTarget(const Workbook& book, const std::wstring& target, DumpTarget& out,
                       std::wstring& error);

// The most a dump writes of its cells' lines, line ends counted.
inline constexpr size_t kMaxDumpBytes = 64u << 20;

// The lines, UTF-8, without line ends. Whole rows or columns stop at the used range, and the
// cells stop at the last line that keeps them within `maxBytes`; `cut`, when given, tells whether
// they stopped there.
std::vector<std::string> DumpLines(const DumpTarget& target, size_t maxBytes = kMaxDumpBytes,
                                   bool* cut = nullptr);

}  // namespace excelsim
