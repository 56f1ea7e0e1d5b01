// MicroStation applications' resource files (our JSON form): opened, their key-in table loaded
// and a key-in looked up in it, a message read.
#include <Mstn/ISessionMgr.h>
#include <standin/SimHome.h>
#include <Mstn/MdlApi/msparse.fdf>
#include <Mstn/MdlApi/msrsrc.fdf>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh session forgets the key-in tables of earlier inputs.
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
  const std::filesystem::path path = tessarine::fuzz::WriteScratchFile("input.rsc.json", {data, size});
  RscFileHandle handle = 0;
  if (mdlResource_openFile(&handle, standin::WidePath(path).c_str(), RSC_READONLY) != Bentley::SUCCESS)
    return 0;
  mdlParse_loadCommandTable(handle);
  mdlInput_sendKeyin(L"TESSARINE CREATE the rest", 0, 0, nullptr);
  Bentley::WString message;
  mdlResource_loadFromStringList(message, handle, 0, 4);
  mdlResource_closeFile(handle);
  return 0;
}
