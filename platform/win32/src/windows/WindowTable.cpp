/*
 * Keeps the process's window classes in a vector and its windows in a map keyed by handle value,
 * and carries messages to window procedures. Deliver counts running handlers per window, so a
 * DestroyWindow called inside a handler only marks the window, and the last returning handler
 * calls FinishDestroy. FinishDestroy moves the window to kDestroying, sends WM_DESTROY, destroys
 * its children and owned windows, sends WM_NCDESTROY, then removes the record and its queued
 * messages. The lock is released around every procedure call.
 */
#include "windows/WindowTable.h"

#include <winbase.h>
#include <winerror.h>

#include <algorithm>

#include "standin/NoCase.h"
#include "windows/MessageQueue.h"

namespace standin::windows {

// Never destroyed: window objects of static storage in the programs are made before it and so
// destroyed after it at exit, still destroying their windows.
WindowTable& WindowTable::Instance() {
  static auto& table = *new WindowTable;
  return table;
}

bool WindowTable::AddClass(WindowClass windowClass) {
  // A duplicate name, compared without case, is refused and the earlier class stays.
  if (FindClass(windowClass.name)) return false;
  m_classes.push_back(std::move(windowClass));
  return true;
}

bool WindowTable::RemoveClass(std::wstring_view name) {
  const auto at = std::find_if(m_classes.begin(), m_classes.end(), [&](const WindowClass& windowClass) {
    return EqualNoCase(windowClass.name, name);
  });
  if (at == m_classes.end()) return false;
  m_classes.erase(at);
  return true;
}

std::optional<WindowClass> WindowTable::FindClass(std::wstring_view name) const {
  for (const WindowClass& windowClass : m_classes)
    if (EqualNoCase(windowClass.name, name)) return windowClass;
  return std::nullopt;
}

HWND WindowTable::Add(Window window) {
  const std::uintptr_t handle = m_nextHandle;
  // Handles start at 0x10010 and grow by 0x10, so they are never null and never reused within the
  // process; creationOrder gives the age order that ChildrenOf and NewestFirst sort by.
  m_nextHandle += 0x10;
  window.handle = reinterpret_cast<HWND>(handle);
  window.creationOrder = m_nextOrder++;
  m_windows.emplace(handle, std::move(window));
  return reinterpret_cast<HWND>(handle);
}

Window* WindowTable::Find(HWND handle) {
  const auto at = m_windows.find(reinterpret_cast<std::uintptr_t>(handle));
  return at != m_windows.end() ? &at->second : nullptr;
}

Window* WindowTable::FindAlive(HWND handle) {
  Window* window = Find(handle);
  // Only kDestroyPending is excluded, so a window in kDestroying is still found: WM_DESTROY and
  // WM_NCDESTROY reach it, and its handlers can still query it.
  return window != nullptr && window->state != WindowState::kDestroyPending ? window : nullptr;
}

void WindowTable::Remove(HWND handle) {
  m_windows.erase(reinterpret_cast<std::uintptr_t>(handle));
}

std::vector<HWND> WindowTable::ChildrenOf(HWND handle) const {
  std::vector<const Window*> children;
  for (const auto& [key, window] : m_windows)
    if (window.parent == handle) children.push_back(&window);
  // A whole-table scan, so owned top-level windows appear alongside child windows; sorting by
  // creationOrder puts them oldest first.
  std::sort(children.begin(), children.end(),
            [](const Window* a, const Window* b) { return a->creationOrder < b->creationOrder; });
  std::vector<HWND> handles;
  for (const Window* child : children) handles.push_back(child->handle);
  return handles;
}

std::vector<const Window*> WindowTable::NewestFirst() const {
  std::vector<const Window*> windows;
  for (const auto& [key, window] : m_windows) windows.push_back(&window);
  std::sort(windows.begin(), windows.end(),
            [](const Window* a, const Window* b) { return a->creationOrder > b->creationOrder; });
  return windows;
}

LRESULT Deliver(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowTable& table = WindowTable::Instance();
  WNDPROC procedure = nullptr;
  {
    auto lock = table.Lock();
    Window* window = table.FindAlive(hWnd);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    procedure = window->procedure;
    // The handler is counted before the lock drops, so a DestroyWindow from inside the procedure
    // sees it running and only marks the window pending.
    ++window->handlersRunning;
  }
  const LRESULT result = procedure != nullptr ? procedure(hWnd, message, wParam, lParam)
                                              : DefWindowProcW(hWnd, message, wParam, lParam);
  bool finish = false;
  {
    auto lock = table.Lock();
    Window* window = table.Find(hWnd);
    // Nested deliveries each decrement; only the outermost one, reaching zero, finishes a pending
    // destruction.
    finish = --window->handlersRunning == 0 && window->state == WindowState::kDestroyPending;
  }
  if (finish) FinishDestroy(hWnd);
  return result;
}

void FinishDestroy(HWND hWnd) {
  WindowTable& table = WindowTable::Instance();
  {
    auto lock = table.Lock();
    Window* window = table.Find(hWnd);
    // Set before WM_DESTROY, so DestroyWindow on this handle now fails while FindAlive still finds
    // it.
    window->state = WindowState::kDestroying;
    window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (table.foreground == hWnd) table.foreground = nullptr;
  }
  Deliver(hWnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    auto lock = table.Lock();
    children = table.ChildrenOf(hWnd);
  }
  // Children are destroyed after the parent's WM_DESTROY and before its WM_NCDESTROY; the list is
  // copied first so the lock is not held during those calls.
  for (HWND child : children) DestroyWindow(child);
  Deliver(hWnd, WM_NCDESTROY, 0, 0);
  auto lock = table.Lock();
  table.Remove(hWnd);
  MessageQueue::Instance().Purge(hWnd);
}

}  // namespace standin::windows
