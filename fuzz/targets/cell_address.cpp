// Cell addresses ("$B$3", "AB12") as stored links, records and users give them.
#include "FuzzSupport.h"
#include "common/CellAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = tessarine::fuzz::Utf8Text({data, size});
  int row = 0, column = 0;
  ParseCellAddress(text, row, column);
  ParseRangeEnd(text, row, column);
  ParseCellAddressNoCase(text, row, column);
  return 0;
}
