// Design files (our JSON form) the MicroStation stand-in loads, then renders.
#include <DgnPlatform/DgnFileJson.h>
#include <DgnPlatform/DgnSvgRenderer.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessarine::fuzz::ScratchHome();
  Bentley::WString error;
  auto file = Bentley::DgnPlatform::DgnFileJson::FromText(
      std::string(reinterpret_cast<const char*>(data), size), error);
  if (file) {
    Bentley::DgnPlatform::DgnSvgRenderer::RenderToFile(*file, tessarine::fuzz::ScratchHome() / "input.svg",
                                                       error);
  }
  return 0;
}
