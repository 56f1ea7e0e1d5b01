/*
 * Creates one visible top-level window on demand and hands back its handle as the main window.
 */
#include "Mstn/MdlApi/msnativewindow.fdf"

namespace {

constexpr wchar_t kMainWindow[] = L"MicroStation";

}  // namespace

HWND mdlNativeWindow_getMainHandle(int screenNumber) {
  (void)screenNumber;  // one screen here
  static HWND main = nullptr;
  // The cached handle is reused while the window exists; once it is destroyed the next call
  // creates a new one.
  if (main && IsWindow(main)) return main;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = kMainWindow;
  RegisterClassW(&windowClass);
  main = CreateWindowExW(0, kMainWindow, kMainWindow, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280, 800,
                         nullptr, nullptr, nullptr, nullptr);
  return main;
}
