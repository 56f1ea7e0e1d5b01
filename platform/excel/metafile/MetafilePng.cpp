// tessarine-metafile-png KIND WIDTH HEIGHT: the metafile read from standard input (KIND emf or
// wmf) drawn as a PNG of WIDTH by HEIGHT pixels on standard output. The Excel stand-in runs it for
// each metafile picture in a process of its own, bounded in time and memory: the libraries that
// read metafiles are old C code that a damaged or crafted picture makes crash, loop or allocate
// without end, and such a picture must cost only itself. Exits with 0 when the PNG is written, 1
// when the picture cannot be drawn, 2 for wrong arguments.

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <excelsim/WriteAll.h>

#include "MetafileSvg.h"
#include "SvgPng.h"

namespace {

std::optional<long> Pixels(const char* text) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0') return std::nullopt;
  return value;
}

std::optional<std::vector<std::uint8_t>> ReadAll(int fd) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t piece[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, piece, sizeof piece);
    if (got == 0) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    bytes.insert(bytes.end(), piece, piece + got);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "emf") != 0 && std::strcmp(argv[1], "wmf") != 0)) return 2;
  const std::optional<long> width = Pixels(argv[2]), height = Pixels(argv[3]);
  if (!width || !height) return 2;
  std::optional<std::vector<std::uint8_t>> metafile = ReadAll(STDIN_FILENO);
  if (!metafile) return 1;
  const bool emf = std::strcmp(argv[1], "emf") == 0;
  const std::string svg =
      emf ? excelsim::EmfSvg(std::move(*metafile)) : excelsim::WmfSvg(std::move(*metafile));
  const std::vector<std::uint8_t> png =
      svg.empty() ? std::vector<std::uint8_t>() : excelsim::SvgPng(svg, *width, *height);
  // Ends at once: the libraries' teardown (fontconfig's among them) is of no use to a process whose
  // picture is written.
  std::_Exit(!png.empty() && excelsim::WriteAll(STDOUT_FILENO, png) ? 0 : 1);
}
