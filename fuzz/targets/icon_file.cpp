// Icon files among a module's resources, from which windows get their icons.
#include "FuzzSupport.h"
#include "standin/Icons.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto images = standin::ReadIconFile(data, size); images && !images->empty()) {
    standin::IconDetails details;
    details.images = *images;
    details.ImageFor(32, 32);
  }
  return 0;
}
