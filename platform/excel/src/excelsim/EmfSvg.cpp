/*
 * Converts EMF bytes into an SVG document with libemf2svg, reading EMF+ records too; empty input
 * or a refused conversion gives an empty string.
 */
#include <emf2svg.h>

#include <cstdlib>
#include <memory>

#include "excelsim/MetafileSvg.h"

namespace excelsim {

std::string EmfSvg(std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  generatorOptions options{};
  options.nameSpace = const_cast<char*>("");
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  size_t length = 0;
  const int converted = emf2svg(reinterpret_cast<char*>(bytes.data()), bytes.size(), &out, &length, &options);
  // Owns the converter's buffer, so it is freed on every return, the failing one included.
  const std::unique_ptr<char, decltype(&std::free)> svg(out, &std::free);
  if (!converted || !out) return {};
  return std::string(out, length);
}

}  // namespace excelsim
