// Font map files (.afm) a user opens, and the font map's archive form inside them.
#include <Mstn/ISessionMgr.h>
#include <afx.h>

#include "FuzzSupport.h"
#include "app/model/fonts/ExcelFontMap.h"
#include "app/model/fonts/FontMapFile.h"
#include "standin/SimHome.h"
#include "standin/Transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool session = [] {
    tessarine::fuzz::ScratchHome();
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    return true;
  }();
  (void)session;
  standin::TranscriptClear();  // what the reader tells the user, kept only per input
  const auto path = tessarine::fuzz::WriteScratchFile("input.afm", {data, size});
  ExcelFontMapArray map;
  LoadFontMapFile(map, standin::WidePath(path), nullptr);

  std::vector<BYTE> copy(data, data + size);
  CMemFile memory(copy.data(), static_cast<UINT>(copy.size()));
  CArchive ar(&memory, CArchive::load);
  ExcelFontMapArray archived;
  try {
    archived.Serialize(ar);
  } catch (CException* failure) {
    failure->Delete();
  }
  return 0;
}
