#pragma once
// The process's windows and window classes. Members are used under Lock(); window procedures are
// always called with the lock released, so a handler may call any window function.

#include <winuser.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin::windows {

struct WindowClass {
  std::wstring name;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
};

enum class WindowState {
  kAlive,
  kDestroyPending,  // DestroyWindow was called inside one of its handlers; done when they return
  kDestroying,      // receiving WM_DESTROY and WM_NCDESTROY
};

struct Window {
  HWND handle = nullptr;
  std::wstring className;
  std::wstring caption;
  DWORD style = 0;  // WS_VISIBLE and WS_DISABLED are the visible and enabled flags
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
  int id = 0;
  HINSTANCE instance = nullptr;
  WNDPROC procedure = nullptr;
  LONG_PTR userData = 0;
  HICON bigIcon = nullptr;  // the caption's and the task switcher's icons (WM_SETICON)
  HICON smallIcon = nullptr;
  int handlersRunning = 0;
  WindowState state = WindowState::kAlive;
  std::uint64_t creationOrder = 0;
};

class WindowTable {
 public:
  static WindowTable& Instance();

  std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

  bool AddClass(WindowClass windowClass);
  bool RemoveClass(std::wstring_view name);
  std::optional<WindowClass> FindClass(std::wstring_view name) const;

  HWND Add(Window window);
  // Any window still in the table, whatever its state.
  Window* Find(HWND handle);
  // A window that the program may still use: not one whose destruction is under way.
  Window* FindAlive(HWND handle);
  void Remove(HWND handle);
  // Windows whose parent or owner is the given one, oldest first.
  std::vector<HWND> ChildrenOf(HWND handle) const;
  // Every window, newest first.
  std::vector<const Window*> NewestFirst() const;

  HWND foreground = nullptr;

 private:
  std::mutex m_mutex;
  std::vector<WindowClass> m_classes;
  std::map<std::uintptr_t, Window> m_windows;
  std::uintptr_t m_nextHandle = 0x10010;
  std::uint64_t m_nextOrder = 0;
};

// Calls the window's procedure (DefWindowProcW when it has none) unless the window is gone or
// its destruction is pending; finishes a pending destruction when the last handler returns.
LRESULT Deliver(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_DESTROY, destroys the children and owned windows, sends WM_NCDESTROY and removes the
// window with its queued messages.
void FinishDestroy(HWND hWnd);

}  // namespace standin::windows
