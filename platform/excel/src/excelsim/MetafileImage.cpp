#include "excelsim/MetafileImage.h"

#include <string>

#include "excelsim/LimitedChild.h"

namespace excelsim {
namespace {

// A PNG of the largest picture drawn (4096 by 4096 pixels of four bytes) stored without
// compression, and room for its chunks.
constexpr std::size_t kLargestPng = (std::size_t{4096} * 4096 * 4) + (std::size_t{1} << 20);

}  // namespace

std::vector<std::uint8_t> RenderMetafilePng(const std::vector<std::uint8_t>& bytes, MetafileKind kind,
                                            long widthPixels, long heightPixels, const ChildLimits& limits) {
  if (bytes.empty()) return {};
  const std::vector<std::string> command{TESSARINE_METAFILE_PNG, kind == MetafileKind::kEmf ? "emf" : "wmf",
                                         std::to_string(widthPixels), std::to_string(heightPixels)};
  return RunLimited(command, bytes, limits, kLargestPng).value_or(std::vector<std::uint8_t>());
}

}  // namespace excelsim
