#pragma once
// Whether Excel takes a range address the user gives, said in the user's terms when it does not.

#include <string>

namespace tsim::host {

// False, naming the range in `error`, when Excel takes no cells at that address ("A0:B2",
// "XFE1", "A1:B2:C3").
bool CheckRangeAddress(const std::wstring& range, std::string& error);

}  // namespace tsim::host
