// Number formats of workbooks: the first eight input bytes are the value (a double), the rest
// the format code (UTF-8).
#include <excelsim/NumberFormat.h>

#include <cstring>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  const std::wstring code = tessarine::fuzz::Utf8Text({data + sizeof value, size - sizeof value});
  excelsim::FormatNumber(value, code);
  excelsim::FormatNumber(value, code, true);
  excelsim::FormatText(L"text", code);
  excelsim::IsDateFormat(code);
  return 0;
}
