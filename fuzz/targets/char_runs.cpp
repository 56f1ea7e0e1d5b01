// A cell's character-run list ("font|size|b1|i0|u0|s0|end:...") and rich-text markup, as the
// table model reads them into runs of a text. The first input byte picks the reader; the rest is
// UTF-16LE text (for the run list, the cell text follows after a NUL unit).
#include <Mstn/ISessionMgr.h>

#include "FuzzSupport.h"
#include "app/model/table/CharRuns.h"
#include "app/session/CurrentSetup.h"
#include "standin/Transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool session = [] {
    tessarine::fuzz::ScratchHome();
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    return true;
  }();
  (void)session;
  standin::TranscriptClear();  // what the reader tells the user, kept only per input
  if (size == 0) return 0;
  const std::wstring text = tessarine::fuzz::Utf16Text({data + 1, size - 1});
  CCharMultiFont runs;
  if (data[0] & 1) {
    ParseRichTextRuns(runs, text);
  } else {
    const auto split = text.find(L'\0');
    const std::wstring list = text.substr(0, split);
    const std::wstring cellText = split == std::wstring::npos ? L"" : text.substr(split + 1);
    ParseCharFontRuns(runs, list, cellText.c_str());
  }
  return 0;
}
