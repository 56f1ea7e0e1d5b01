// The registry file the Windows stand-in reads at its first use.
#include <windows.h>

#include "FuzzSupport.h"
#include "standin/Registry.h"
#include "standin/Transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto home = tessarine::fuzz::ScratchHome();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(home, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  tessarine::fuzz::WriteScratchFile("registry.json", {data, size});
  standin::ReloadRegistry();
  DWORD subKeys = 0;
  RegQueryInfoKeyW(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  standin::TranscriptClear();  // an unreadable file is reported there, kept only per input
  return 0;
}
