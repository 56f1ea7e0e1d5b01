/*
 * Gives fuzz targets text decoders and one scratch folder per process. ScratchHome makes that
 * folder on its first call, exports it as TESSARINE_SIM_HOME and removes it at exit.
 * FreshScratchHome empties it between inputs, and WriteScratchFile puts input bytes into it.
 */
#include "FuzzSupport.h"

#include <standin/Registry.h>
#include <standin/Utf8.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace tessarine::fuzz {

std::wstring Utf16Text(std::span<const std::uint8_t> bytes) {
  std::wstring text;
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    // Units are little-endian, and an odd last byte becomes a unit of its own, so the single byte
    // 0x41 gives L"A".
    const std::uint32_t unit = at + 1 < bytes.size() ? bytes[at] | bytes[at + 1] << 8 : bytes[at];
    if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
      const std::uint32_t low = bytes[at + 2] | bytes[at + 3] << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        // Joins a surrogate pair: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        at += 2;
        continue;
      }
    }
    text.push_back(static_cast<wchar_t>(unit));
  }
  return text;
}

std::wstring Utf8Text(std::span<const std::uint8_t> bytes) {
  return standin::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const std::filesystem::path& ScratchHome() {
  static const std::filesystem::path home = [] {
    // In memory when the machine offers it: targets that read files write one per input.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tessarine-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and creates the folder; without a folder there is
    // nowhere to isolate files, so the process aborts.
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    setenv("TESSARINE_SIM_HOME", made, 1);
    return std::filesystem::path(made);
  }();
  // Built after home, this static is destroyed before it at exit, so its destructor can still read
  // the path.
  static const struct RemovedAtExit {
    ~RemovedAtExit() {
      std::error_code ignored;
      std::filesystem::remove_all(home, ignored);
    }
  } removed;
  (void)removed;
  return home;
}

void FreshScratchHome() {
  std::error_code ignored;
  // Only the entries are removed, so the folder and its environment variable stay valid.
  for (const auto& entry : std::filesystem::directory_iterator(ScratchHome(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  standin::ReloadRegistry();
}

std::filesystem::path WriteScratchFile(const std::string& name, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path path = ScratchHome() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace tessarine::fuzz
