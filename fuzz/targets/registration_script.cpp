// Registration scripts the registrar applies and removes.
#include <statreg.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each input starts from an empty scratch home and a reloaded registry, so keys one script
  // writes cannot affect the next.
  tessarine::fuzz::FreshScratchHome();
  const std::wstring script = tessarine::fuzz::Utf8Text({data, size});
  ATL::CRegObject registrar;
  registrar.AddReplacement(L"MODULE", L"C:\\Fuzz\\Server.dll");
  // Unregisters only after a successful register.
  if (SUCCEEDED(registrar.StringRegister(script.c_str()))) registrar.StringUnregister(script.c_str());
  return 0;
}
