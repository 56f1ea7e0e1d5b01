#include "excelsim/MetafileImage.h"

#include <standin/Transcript.h>
#include <standin/Utf8.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "excelsim/LimitedChild.h"

namespace excelsim {
namespace {

// A PNG of the largest picture drawn (4096 by 4096 pixels of four bytes) stored without
// compression, and room for its chunks.
constexpr std::size_t kLargestPng = (std::size_t{4096} * 4096 * 4) + (std::size_t{1} << 20);

}  // namespace

std::optional<ChildLimits> MetafileTime::Next() const {
  const auto left = std::chrono::floor<std::chrono::milliseconds>(m_left);
  if (left.count() <= 0) return std::nullopt;
  ChildLimits limits = m_each;
  limits.wallTime = std::min(limits.wallTime, left);
  return limits;
}

std::vector<std::uint8_t> RenderMetafilePng(const std::vector<std::uint8_t>& bytes, MetafileKind kind,
                                            long widthPixels, long heightPixels, MetafileTime& time) {
  if (bytes.empty()) return {};
  const std::optional<ChildLimits> limits = time.Next();
  if (!limits) return {};
  const std::vector<std::string> command{TESSARINE_METAFILE_PNG, kind == MetafileKind::kEmf ? "emf" : "wmf",
                                         std::to_string(widthPixels), std::to_string(heightPixels)};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::uint8_t> png;
  try {
    png = RunLimited(command, bytes, *limits, kLargestPng).output;
  } catch (const std::system_error& error) {
    // No picture can be drawn at all: the user is told why, beside the picture left out.
    standin::TranscriptWrite(L"Excel",
                             L"metafile pictures cannot be drawn: " + standin::FromUtf8(error.what()));
  }
  time.Spend(std::chrono::steady_clock::now() - start);
  return png;
}

}  // namespace excelsim
