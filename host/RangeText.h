#pragma once
// A range in Excel's notation as users write it: "A1:H20", "Sheet1!A1:H20", or
// "'My sheet'!A1:H20" for a sheet name with blanks ('' inside the quotes is one quote).

#include <string>

namespace tsim::host {

struct SheetRange {
  std::wstring sheet;  // empty when the text names no sheet
  std::wstring range;
};

// False, with the reason in `error`, when the text has no range or an unclosed quote.
bool ParseSheetRange(const std::wstring& text, SheetRange& parsed, std::string& error);

}  // namespace tsim::host
