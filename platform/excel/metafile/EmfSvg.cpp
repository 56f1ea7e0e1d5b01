#include <emf2svg.h>

#include <cstdlib>
#include <memory>

#include "MetafileSvg.h"

namespace excelsim {
namespace {

constexpr std::size_t kEmfHeaderSize = 88;           // without the extensions that may follow
constexpr std::uint64_t kEmfSignature = 0x464D4520;  // " EMF"

std::uint64_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint64_t{bytes[at + 3]} << 24;
}

// Whether a block of the header record lies inside it.
bool LiesInHeader(std::uint64_t offset, std::uint64_t size, std::uint64_t headerSize) {
  return offset >= kEmfHeaderSize && offset <= headerSize && size <= headerSize - offset;
}

// Whether the header record (EMR_HEADER) is whole: its size within the file, and its description
// and pixel format inside it. libemf2svg reads the description by the header's word alone, up to
// the first zero character when no length is given.
bool HasWholeHeader(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kEmfHeaderSize || U32At(bytes, 0) != 1 || U32At(bytes, 40) != kEmfSignature)
    return false;
  const std::uint64_t headerSize = U32At(bytes, 4);
  if (headerSize < kEmfHeaderSize || headerSize > bytes.size()) return false;
  const std::uint64_t descriptionLength = U32At(bytes, 60), descriptionOffset = U32At(bytes, 64);
  if ((descriptionLength != 0 || descriptionOffset != 0) &&
      (descriptionLength == 0 || !LiesInHeader(descriptionOffset, 2 * descriptionLength, headerSize)))
    return false;
  // The pixel format's fields follow the base header only when the record has room for them before
  // its description.
  const bool extended = headerSize >= kEmfHeaderSize + 12 &&
                        (descriptionOffset == 0 || descriptionOffset >= kEmfHeaderSize + 12);
  if (extended) {
    const std::uint64_t pixelFormatSize = U32At(bytes, 88), pixelFormatOffset = U32At(bytes, 92);
    if (pixelFormatSize != 0 && !LiesInHeader(pixelFormatOffset, pixelFormatSize, headerSize)) return false;
  }
  return true;
}

}  // namespace

std::string EmfSvg(std::vector<std::uint8_t> bytes) {
  if (!HasWholeHeader(bytes)) return {};
  generatorOptions options{};
  options.nameSpace = const_cast<char*>("");
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  size_t length = 0;
  const int converted = emf2svg(reinterpret_cast<char*>(bytes.data()), bytes.size(), &out, &length, &options);
  const std::unique_ptr<char, decltype(&std::free)> svg(out, &std::free);
  if (!converted || !out) return {};
  return std::string(out, length);
}

}  // namespace excelsim
