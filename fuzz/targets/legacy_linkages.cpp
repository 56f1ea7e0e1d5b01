// The older string linkages of tables placed by earlier versions: a key (first two input bytes)
// and its text (the rest, UTF-16LE), applied to the current setup.
#include "FuzzSupport.h"
#include "app/link/LegacyLinkage.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"
#include "standin/Transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  standin::TranscriptClear();  // what the reader tells the user, kept only per input
  if (size < 2) return 0;
  TessarineSetup setup;
  SetCurrentSetup(&setup);
  const int key = data[0] | data[1] << 8;
  const std::wstring text = tessarine::fuzz::Utf16Text({data + 2, size - 2});
  SetOptionFromLinkage(key, text.c_str());
  SetCurrentSetup(nullptr);
  return 0;
}
