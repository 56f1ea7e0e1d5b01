// The registry file the Windows stand-in reads at its first use.
#include <windows.h>

#include "FuzzSupport.h"
#include "standin/Registry.h"
#include "standin/Transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessarine::fuzz::FreshScratchHome();
  tessarine::fuzz::WriteScratchFile("registry.json", {data, size});
  standin::ReloadRegistry();
  DWORD subKeys = 0;
  RegQueryInfoKeyW(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  standin::TranscriptClear();  // an unreadable file is reported there, kept only per input
  return 0;
}
