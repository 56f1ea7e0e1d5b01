#pragma once
// The ProjectWise component built beside the deliverables, registered for the current user as its
// setup registers it: its class for the library, its COM add-in and Excel's load behaviour for it
// (loaded at start-up).

#include <string>

#include "platform/excel/addin/TestComAddIn.h"

namespace tessarine::test {

inline constexpr const wchar_t* kProjectWiseClassKey =
    L"Software\\Classes\\CLSID\\{9F4B7E06-2D85-4A1C-8B3F-E07C62A95D14}";

inline void RegisterProjectWiseComponent() {
  const std::string library = TEST_PROJECTWISE_PATH;
  SetRegistryText(HKEY_CURRENT_USER, std::wstring(kProjectWiseClassKey) + L"\\InprocServer32", L"",
                  std::wstring(library.begin(), library.end()));
  SetRegistryText(HKEY_CURRENT_USER, L"Software\\Classes\\TessarinePW.Connect\\CLSID", L"",
                  L"{9F4B7E06-2D85-4A1C-8B3F-E07C62A95D14}");
  SetRegistryDword(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\Excel\\Addins\\TessarinePW.Connect",
                   L"LoadBehavior", 3);
}

}  // namespace tessarine::test
