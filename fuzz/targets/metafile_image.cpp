// EMF and WMF pictures of a workbook, drawn as Excel copies them: each input read as both kinds,
// each drawing in a bounded child process of its own, as the Excel stand-in draws it. A converter
// that crashes or runs past its bounds there costs that input's picture, never this process.
#include <excelsim/MetafileImage.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  excelsim::MetafileTime time;
  excelsim::RenderMetafilePng(bytes, excelsim::MetafileKind::kEmf, 32, 24, time);
  excelsim::RenderMetafilePng(bytes, excelsim::MetafileKind::kWmf, 32, 24, time);
  return 0;
}
