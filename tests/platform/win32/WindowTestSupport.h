#pragma once
// A window class for tests: each window's handler is a std::function handed over as the
// creation parameter, stored in the window's user data at WM_NCCREATE.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

inline LRESULT CALLBACK TestWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* handler = reinterpret_cast<Handler*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  if (handler != nullptr && *handler) return (*handler)(hWnd, message, wParam, lParam);
  return DefWindowProcW(hWnd, message, wParam, lParam);
}

inline const wchar_t* TestWindowClass() {
  static const wchar_t* const name = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.lpszClassName = L"TessarineTestWindow";
    RegisterClassW(&windowClass);
    return L"TessarineTestWindow";
  }();
  return name;
}

// Owns handlers for the windows a test makes; they must outlive the windows.
class Windows {
 public:
  ~Windows() {
    for (HWND window : m_made)
      if (IsWindow(window)) DestroyWindow(window);
  }
  HWND Make(const std::wstring& caption, Handler handler = {}, HWND parent = nullptr, DWORD style = WS_POPUP,
            int id = 0) {
    m_handlers.push_back(std::make_unique<Handler>(std::move(handler)));
    HWND window =
        CreateWindowExW(0, TestWindowClass(), caption.c_str(), style, 0, 0, 100, 100, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, m_handlers.back().get());
    m_made.push_back(window);
    return window;
  }

 private:
  std::vector<std::unique_ptr<Handler>> m_handlers;
  std::vector<HWND> m_made;
};

}  // namespace test
