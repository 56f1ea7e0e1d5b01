/*
 * Checks a range address with excelsim::ParseAreas and turns a rejection into a message that
 * quotes the range in UTF-8.
 */
#include "RangeAddress.h"

#include <excelsim/CellRange.h>

#include "CommandLineText.h"

namespace tsim::host {

bool CheckRangeAddress(const std::wstring& range, std::string& error) {
  if (excelsim::ParseAreas(range)) return true;
  error = "\"" + Utf8(range) + "\" is not a valid range address";
  return false;
}

}  // namespace tsim::host
