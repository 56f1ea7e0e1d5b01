// Dialog resources of a module, from which the class library makes dialogs.
#include <string>

#include "FuzzSupport.h"
#include "platform/mfc/src/windows/DialogResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  afxstandin::ParseDialogResource(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
