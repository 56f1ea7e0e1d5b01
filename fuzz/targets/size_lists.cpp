// The size lists of the options (text sizes, lengths) and distance texts a user types.
#include "FuzzSupport.h"
#include "app/model/options/DistanceText.h"
#include "app/model/options/SizeLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = tessarine::fuzz::Utf8Text({data, size});
  ReadFontSizeEntries(text);
  ReadLengthList(text);
  SplitSizeList(text);
  ParseFontSizeEntry(text);
  ParseDistanceText(text);
  return 0;
}
