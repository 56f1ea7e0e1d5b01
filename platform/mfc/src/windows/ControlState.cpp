/*
 * Keeps one ControlState record per window handle in a global map. StateOf creates the record on
 * first use, and ForgetState removes it. ClassWindowProc gives windows their default message
 * handling and tells an edit's parent about text changes. RegisterLibraryClasses registers the
 * library's class names once, each routed to AfxWndProc.
 */
#include "windows/ControlState.h"

#include <afxwin.h>

#include <map>
#include <memory>
#include <mutex>

namespace afxstandin {

namespace {

// Never destroyed: controls of static storage forget their state when destroyed at exit.
std::map<HWND, std::unique_ptr<ControlState>>& States() {
  static auto& states = *new std::map<HWND, std::unique_ptr<ControlState>>;
  return states;
}

}  // namespace

ControlState& StateOf(HWND hWnd) {
  // operator[] inserts an empty slot for a new handle, which is then filled. Map nodes do not
  // move, so the returned reference stays valid until ForgetState erases that handle.
  std::unique_ptr<ControlState>& state = States()[hWnd];
  if (!state) state = std::make_unique<ControlState>();
  return *state;
}

void ForgetState(HWND hWnd) {
  States().erase(hWnd);
}

std::wstring ClassNameOf(HWND hWnd) {
  const auto found = States().find(hWnd);
  // Empty unless the handle has a record and still names a live window.
  return found != States().end() && IsWindow(hWnd) ? found->second->className : std::wstring();
}

LRESULT ClassWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProcW(hWnd, message, wParam, lParam);
  // Only a successful WM_SETTEXT on an Edit notifies the parent, and the notification carries the
  // control id and EN_CHANGE.
  if (message == WM_SETTEXT && result != FALSE && ClassNameOf(hWnd) == L"Edit") {
    const HWND parent = GetParent(hWnd);
    if (parent != nullptr)
      SendMessageW(parent, WM_COMMAND, MAKELONG(GetDlgCtrlID(hWnd), EN_CHANGE),
                   reinterpret_cast<LPARAM>(hWnd));
  }
  return result;
}

void RegisterLibraryClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (LPCWSTR name : {L"AfxWnd", L"#32770", L"Button", L"Edit", L"ComboBox", L"ListBox", L"Static",
                         L"SysListView32", L"msctls_updown32", L"msctls_progress32"}) {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = AfxWndProc;
      windowClass.lpszClassName = name;
      RegisterClassW(&windowClass);
    }
  });
}

}  // namespace afxstandin
