#pragma once
// A window captioned as the application's session window, so that the add-in finds it as its peer;
// its procedure decodes what arrives for the test.

#include <windows.h>

#include "common/TransferProtocol.h"

namespace tessarine::test {

inline HWND CreateStandInSessionWindow(WNDPROC procedure, const wchar_t* className) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, className, kSessionWindowCaption, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                         nullptr);
}

}  // namespace tessarine::test
