// Window classes, creation and destruction, and a window's properties.

#include <winbase.h>
#include <winerror.h>
#include <winuser.h>

#include <algorithm>
#include <optional>

#include "standin/NoCase.h"
#include "windows/WindowTable.h"

using standin::windows::Deliver;
using standin::windows::FinishDestroy;
using standin::windows::Window;
using standin::windows::WindowClass;
using standin::windows::WindowState;
using standin::windows::WindowTable;

namespace {

// Runs read on the live window under the table lock and returns its result; a missing or
// destroy-pending handle sets ERROR_INVALID_WINDOW_HANDLE and returns whenMissing. Because the
// lock is held while read runs, read must only look at fields and not call window functions that
// lock again.
template <typename T, typename Read>
T ReadWindow(HWND hWnd, T whenMissing, Read read) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  const Window* window = table.FindAlive(hWnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return whenMissing;
  }
  return read(*window);
}

// Sets or clears one style bit; whether it was set before, or nothing for a missing window.
std::optional<bool> SwapStyleBit(HWND hWnd, DWORD bit, bool set) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  Window* window = table.FindAlive(hWnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
  }
  // The old state is returned so callers can tell whether anything changed and send a notification
  // only then.
  const bool wasSet = (window->style & bit) != 0;
  if (set)
    window->style |= bit;
  else
    window->style &= ~bit;
  return wasSet;
}

}  // namespace

ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass) {
  // A null or empty class name is rejected before the table is locked.
  if (lpWndClass == nullptr || lpWndClass->lpszClassName == nullptr || *lpWndClass->lpszClassName == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  // Names compare without case, so registering "Edit" after "EDIT" fails with
  // ERROR_CLASS_ALREADY_EXISTS and the first registration stays.
  if (!table.AddClass(
          WindowClass{lpWndClass->lpszClassName, lpWndClass->lpfnWndProc, lpWndClass->hInstance})) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // Atoms come from a function-static counter that the table lock, still held here, guards; the
  // atom is not stored in the class record, and UnregisterClassW finds classes by name alone.
  static ATOM nextAtom = 0xC000;
  return nextAtom++;
}

BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  // hInstance is ignored, so removal is by name only.
  if (lpClassName == nullptr || !table.RemoveClass(lpClassName)) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  return TRUE;
}

HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X,
                            int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam) {
  WindowTable& table = WindowTable::Instance();
  HWND hWnd = nullptr;
  {
    // The lock covers only the building and adding of the record; it is released before any
    // message is delivered because window procedures may call back into these functions.
    auto lock = table.Lock();
    const auto windowClass = lpClassName != nullptr ? table.FindClass(lpClassName) : std::nullopt;
    if (!windowClass) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    // A non-null parent must be a live window; for a top-level window it is stored as the owner.
    if (hWndParent != nullptr && table.FindAlive(hWndParent) == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    Window window;
    window.className = windowClass->name;
    window.caption = lpWindowName != nullptr ? lpWindowName : L"";
    window.style = dwStyle;
    window.exStyle = dwExStyle;
    window.parent = hWndParent;
    // For a child window hMenu carries the control id that GetDlgItem matches; for other windows
    // the menu handle is not kept and the id is 0.
    window.id = (dwStyle & WS_CHILD) != 0 ? static_cast<int>(reinterpret_cast<INT_PTR>(hMenu)) : 0;
    window.instance = hInstance;
    window.procedure = windowClass->procedure;
    hWnd = table.Add(std::move(window));
  }
  // The initialiser follows CREATESTRUCTW's declaration order, which puts height before width and
  // y before x, so the arguments appear reversed. Both creation messages get a pointer to this
  // stack object, valid only during their calls.
  CREATESTRUCTW create{
      lpParam,      hInstance,   hMenu,    hWndParent, nHeight, nWidth, Y, X, static_cast<LONG>(dwStyle),
      lpWindowName, lpClassName, dwExStyle};
  const auto createParam = reinterpret_cast<LPARAM>(&create);
  // A WM_NCCREATE result of FALSE, or a WM_CREATE result of -1, aborts creation; the window is
  // already in the table, so it is destroyed, with WM_DESTROY and WM_NCDESTROY, before null is
  // returned.
  if (Deliver(hWnd, WM_NCCREATE, 0, createParam) == FALSE) {
    DestroyWindow(hWnd);
    return nullptr;
  }
  if (Deliver(hWnd, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(hWnd);
    return nullptr;
  }
  // A WM_CREATE handler may call DestroyWindow on its own window; that destruction completes as
  // Deliver returns, so the handle is checked again and null is returned if it is gone.
  return IsWindow(hWnd) ? hWnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
  WindowTable& table = WindowTable::Instance();
  {
    auto lock = table.Lock();
    Window* window = table.Find(hWnd);
    // Only kAlive windows can be destroyed; a second call while destruction is pending or under
    // way fails with ERROR_INVALID_WINDOW_HANDLE.
    if (window == nullptr || window->state != WindowState::kAlive) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (window->handlersRunning > 0) {
      // The window's own handler is on the stack: it ends when that handler returns.
      window->state = WindowState::kDestroyPending;
      window->style &= ~static_cast<DWORD>(WS_VISIBLE);
      return TRUE;
    }
  }
  // The lock is released first because FinishDestroy delivers messages and locks the table itself.
  FinishDestroy(hWnd);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  return table.FindAlive(hWnd) != nullptr ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND hWnd) {
  return ReadWindow(hWnd, HWND{nullptr}, [](const Window& window) {
    // Only child and pop-up windows report their parent or owner, so an overlapped window with an
    // owner gives null here, while GetWindowLongPtrW with GWLP_HWNDPARENT returns the stored
    // handle in every case.
    return (window.style & (WS_CHILD | WS_POPUP)) != 0 ? window.parent : nullptr;
  });
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  if (table.FindAlive(hDlg) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Children are scanned oldest first, so if ids repeat, the earliest-created control wins; owned
  // top-level windows fail the WS_CHILD test and are skipped.
  for (HWND child : table.ChildrenOf(hDlg)) {
    const Window* window = table.FindAlive(child);
    if (window != nullptr && (window->style & WS_CHILD) != 0 && window->id == nIDDlgItem) return child;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
  return ReadWindow(hWnd, 0, [](const Window& window) { return window.id; });
}

BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  // The text goes through WM_SETTEXT so the window's procedure sees it; DefWindowProcW is what
  // stores the caption.
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return static_cast<BOOL>(SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  // The buffer is emptied first, so a caller reads an empty string even when the handle is
  // invalid.
  if (lpString != nullptr && nMaxCount > 0) lpString[0] = L'\0';
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(
      SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthW(HWND hWnd) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
  // Every command but SW_HIDE shows the window, and only the minimising and restoring commands
  // touch WS_MINIMIZE, so SW_SHOW leaves a minimised window minimised.
  const bool show = nCmdShow != SW_HIDE;
  const std::optional<bool> wasVisible = SwapStyleBit(hWnd, WS_VISIBLE, show);
  if (!wasVisible) return FALSE;
  switch (nCmdShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      SwapStyleBit(hWnd, WS_MINIMIZE, true);
      break;
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_RESTORE:
      SwapStyleBit(hWnd, WS_MINIMIZE, false);
      break;
  }
  // WM_SHOWWINDOW is sent only on a real change, after the style bits are updated. Example: a
  // hidden window given SW_SHOWMINIMIZED becomes visible and minimised, receives WM_SHOWWINDOW
  // with TRUE, and the call returns FALSE because it was hidden before.
  if (*wasVisible != show) Deliver(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  return *wasVisible ? TRUE : FALSE;
}

BOOL WINAPI IsIconic(HWND hWnd) {
  return ReadWindow(hWnd, FALSE,
                    [](const Window& window) { return (window.style & WS_MINIMIZE) != 0 ? TRUE : FALSE; });
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
  return ReadWindow(hWnd, FALSE,
                    [](const Window& window) { return (window.style & WS_VISIBLE) != 0 ? TRUE : FALSE; });
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
  // Disabling sets WS_DISABLED, so the bit's target is !bEnable; the return is the previous
  // disabled state, and WM_ENABLE is sent only when that state flips.
  const std::optional<bool> wasDisabled = SwapStyleBit(hWnd, WS_DISABLED, !bEnable);
  if (!wasDisabled) return FALSE;
  if (*wasDisabled != !bEnable) Deliver(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
  return *wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
  return ReadWindow(hWnd, FALSE,
                    [](const Window& window) { return (window.style & WS_DISABLED) == 0 ? TRUE : FALSE; });
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  if (table.FindAlive(hWnd) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // This only records the handle and sends no activation messages; FinishDestroy clears it when
  // this window is destroyed.
  table.foreground = hWnd;
  return TRUE;
}

HWND WINAPI GetForegroundWindow() {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  return table.foreground;
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex) {
  // An unknown index returns 0 with ERROR_INVALID_INDEX, the same value as a stored 0. Styles pass
  // through LONG, so a style with the top bit set, such as WS_POPUP, reads back as a negative
  // LONG_PTR.
  return ReadWindow(hWnd, LONG_PTR{0}, [&](const Window& window) -> LONG_PTR {
    switch (nIndex) {
      case GWLP_USERDATA:
        return window.userData;
      case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window.procedure);
      case GWLP_ID:
        return window.id;
      case GWL_STYLE:
        return static_cast<LONG>(window.style);
      case GWL_EXSTYLE:
        return static_cast<LONG>(window.exStyle);
      case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window.instance);
      case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(window.parent);
      default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
  });
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  Window* window = table.FindAlive(hWnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Only these five indexes are writable; any other, including the readable GWLP_HINSTANCE and
  // GWLP_HWNDPARENT, fails with ERROR_INVALID_INDEX and changes nothing. A new GWLP_WNDPROC
  // applies from the next Deliver, which reads the procedure per message.
  LONG_PTR previous = 0;
  switch (nIndex) {
    case GWLP_USERDATA:
      previous = window->userData;
      window->userData = dwNewLong;
      break;
    case GWLP_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(window->procedure);
      window->procedure = reinterpret_cast<WNDPROC>(dwNewLong);
      break;
    case GWLP_ID:
      previous = window->id;
      window->id = static_cast<int>(dwNewLong);
      break;
    case GWL_STYLE:
      previous = static_cast<LONG>(window->style);
      window->style = static_cast<DWORD>(dwNewLong);
      break;
    case GWL_EXSTYLE:
      previous = static_cast<LONG>(window->exStyle);
      window->exStyle = static_cast<DWORD>(dwNewLong);
      break;
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
  return previous;
}

HWND WINAPI FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  // Newest first, so when several top-level windows match, the most recently created one is
  // returned. A null argument matches anything, comparisons ignore case, and child windows and
  // windows in either destruction state are skipped.
  for (const Window* window : table.NewestFirst()) {
    if (window->state != WindowState::kAlive || (window->style & WS_CHILD) != 0) continue;
    if (lpClassName != nullptr && !standin::EqualNoCase(window->className, lpClassName)) continue;
    if (lpWindowName != nullptr && !standin::EqualNoCase(window->caption, lpWindowName)) continue;
    return window->handle;
  }
  return nullptr;
}

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  WindowTable& table = WindowTable::Instance();
  switch (Msg) {
    // Returning TRUE lets creation go on for procedures that pass WM_NCCREATE here.
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      // Closing destroys the window unless the procedure handles WM_CLOSE itself and does not
      // forward it.
      DestroyWindow(hWnd);
      return 0;
    case WM_SETTEXT: {
      auto lock = table.Lock();
      // Find, not FindAlive, so a handler still running on a destroy-pending window can set or
      // read its caption and icons by calling DefWindowProcW directly.
      Window* window = table.Find(hWnd);
      if (window == nullptr) return FALSE;
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      window->caption = text != nullptr ? text : L"";
      return TRUE;
    }
    case WM_GETTEXT: {
      auto lock = table.Lock();
      const Window* window = table.Find(hWnd);
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (window == nullptr || buffer == nullptr || wParam == 0) return 0;
      // wParam is the buffer size including the terminator. Example: caption "Border" with wParam
      // 4 copies "Bor", writes the terminator at index 3 and returns 3; wParam 0 writes nothing
      // and returns 0.
      const std::size_t count = std::min<std::size_t>(window->caption.size(), wParam - 1);
      window->caption.copy(buffer, count);
      buffer[count] = L'\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: {
      auto lock = table.Lock();
      const Window* window = table.Find(hWnd);
      return window != nullptr ? static_cast<LRESULT>(window->caption.size()) : 0;
    }
    case WM_SETICON: {
      auto lock = table.Lock();
      Window* window = table.Find(hWnd);
      // Only ICON_BIG and ICON_SMALL are settable, and the previous handle of that slot is
      // returned.
      if (window == nullptr || (wParam != ICON_BIG && wParam != ICON_SMALL)) return 0;
      HICON& icon = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
      const HICON previous = icon;
      icon = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON: {
      auto lock = table.Lock();
      const Window* window = table.Find(hWnd);
      if (window == nullptr) return 0;
      switch (wParam) {
        case ICON_BIG:
          return reinterpret_cast<LRESULT>(window->bigIcon);
        case ICON_SMALL:
          return reinterpret_cast<LRESULT>(window->smallIcon);
        case ICON_SMALL2:
          // Without a small icon of its own the window shows its big one made small.
          return reinterpret_cast<LRESULT>(window->smallIcon != nullptr ? window->smallIcon
                                                                        : window->bigIcon);
        default:
          return 0;
      }
    }
    default:
      return 0;
  }
}

int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  const Window* window = table.FindAlive(hWnd);
  // A missing window sets ERROR_INVALID_WINDOW_HANDLE; a live window with no buffer or a
  // non-positive size sets ERROR_INVALID_PARAMETER.
  if (window == nullptr || lpClassName == nullptr || nMaxCount <= 0) {
    SetLastError(window == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::size_t length =
      std::min<std::size_t>(window->className.size(), static_cast<std::size_t>(nMaxCount - 1));
  window->className.copy(lpClassName, length);
  lpClassName[length] = L'\0';
  return static_cast<int>(length);
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
  WindowTable& table = WindowTable::Instance();
  auto lock = table.Lock();
  const Window* window = table.FindAlive(hWnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Child windows in the order they were made, as a dialog's controls follow its template.
  const auto childWindowsOf = [&table](HWND parent) {
    std::vector<HWND> children;
    for (HWND child : table.ChildrenOf(parent)) {
      const Window* found = table.FindAlive(child);
      if (found != nullptr && (found->style & WS_CHILD) != 0) children.push_back(child);
    }
    return children;
  };
  // GW_CHILD gives the oldest child window, or null when there is none.
  if (uCmd == GW_CHILD) {
    const std::vector<HWND> children = childWindowsOf(hWnd);
    return children.empty() ? nullptr : children.front();
  }
  // Sibling steps apply only to child windows; any other command returns null without setting an
  // error.
  if ((uCmd != GW_HWNDNEXT && uCmd != GW_HWNDPREV) || (window->style & WS_CHILD) == 0) return nullptr;
  const std::vector<HWND> siblings = childWindowsOf(window->parent);
  const auto at = std::find(siblings.begin(), siblings.end(), hWnd);
  if (at == siblings.end()) return nullptr;
  // Example: children A, B and C were made in that order; GW_HWNDNEXT from B gives C and from C
  // gives null, and GW_HWNDPREV from A gives null.
  if (uCmd == GW_HWNDNEXT) return at + 1 != siblings.end() ? *(at + 1) : nullptr;
  return at != siblings.begin() ? *(at - 1) : nullptr;
}
