// Sending, posting and the message loop.

#include <winbase.h>
#include <winerror.h>
#include <winuser.h>

#include <cstring>
#include <vector>

#include "standin/MessageLoop.h"
#include "windows/MessageQueue.h"
#include "windows/MessageSpy.h"
#include "windows/WindowTable.h"

using standin::windows::Deliver;
using standin::windows::MessageFilter;
using standin::windows::MessageQueue;
using standin::windows::SpyEnabled;
using standin::windows::SpyMessage;

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (SpyEnabled()) SpyMessage("SendMessageW", hWnd, Msg, wParam, lParam);
  // Any other message, or a WM_COPYDATA with no COPYDATASTRUCT, is delivered exactly as sent.
  if (Msg != WM_COPYDATA || lParam == 0) return Deliver(hWnd, Msg, wParam, lParam);
  // The receiver gets its own copy: whatever it does to the bytes, the sender's stay as they were.
  const auto* sent = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  // Null data is accepted only with a zero count; the copy then carries null as well.
  if (sent->lpData == nullptr && sent->cbData > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<BYTE> bytes(sent->cbData);
  if (sent->cbData > 0) std::memcpy(bytes.data(), sent->lpData, sent->cbData);
  COPYDATASTRUCT copy{sent->dwData, sent->cbData, bytes.empty() ? nullptr : bytes.data()};
  return Deliver(hWnd, Msg, wParam, reinterpret_cast<LPARAM>(&copy));
}

BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (SpyEnabled()) SpyMessage("PostMessageW", hWnd, Msg, wParam, lParam);
  if (Msg == WM_COPYDATA) {
    // Its data would be gone before the receiver saw it; Windows refuses it too.
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  // A null window posts a message to no window, which a GetMessageW or PeekMessageW filter of
  // (HWND)-1 picks out.
  if (hWnd != nullptr && !IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  MSG message{};
  message.hwnd = hWnd;
  message.message = Msg;
  message.wParam = wParam;
  message.lParam = lParam;
  message.time = GetTickCount();
  MessageQueue::Instance().Post(message);
  return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode) {
  MessageQueue::Instance().PostQuit(nExitCode);
}

BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (lpMsg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // Besides a live window, null (any window) and (HWND)-1 (no window) are accepted as filters.
  if (hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1) && !IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  *lpMsg = MessageQueue::Instance().WaitAndTake(MessageFilter{hWnd, wMsgFilterMin, wMsgFilterMax});
  // WaitAndTake has already removed the WM_QUIT, so a loop on this result ends once, with the exit
  // code in wParam.
  return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  // Unlike GetMessageW, this does not check the window; without PM_REMOVE the message, WM_QUIT
  // included, stays queued.
  if (lpMsg == nullptr) return FALSE;
  const auto message = MessageQueue::Instance().Take(MessageFilter{hWnd, wMsgFilterMin, wMsgFilterMax},
                                                     (wRemoveMsg & PM_REMOVE) != 0);
  if (!message) return FALSE;
  *lpMsg = *message;
  return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
  // Without a keyboard state the character of a key is its unshifted one.
  if (lpMsg == nullptr || lpMsg->message != WM_KEYDOWN) return FALSE;
  const WPARAM key = lpMsg->wParam;
  WPARAM character = 0;
  // Example: 'Q' down gives 'q'. Digits and the listed control and space keys keep their code as
  // the character, and any other key posts nothing and returns FALSE.
  if (key >= 'A' && key <= 'Z')
    character = key - 'A' + 'a';
  else if ((key >= '0' && key <= '9') || key == 0x08 || key == 0x09 || key == 0x0D || key == 0x1B ||
           key == 0x20)
    character = key;
  else
    return FALSE;
  MSG message = *lpMsg;
  message.message = WM_CHAR;
  message.wParam = character;
  // The WM_CHAR goes to the back of the queue, after messages already posted, rather than straight
  // to the window.
  MessageQueue::Instance().Post(message);
  return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg) {
  // A message posted to no window has no procedure to run, so it yields 0.
  if (lpMsg == nullptr || lpMsg->hwnd == nullptr) return 0;
  return Deliver(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (lpPrevWndFunc == nullptr) return 0;
  return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

namespace standin {

std::size_t PumpMessages() {
  std::size_t dispatched = 0;
  MSG message{};
  while (true) {
    // A quit request stays for the host's GetMessageW loop.
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) || message.message == WM_QUIT) break;
    PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    // Any WM_CHAR this posts joins the queue and is dispatched later in this same pump, adding to
    // the count.
    TranslateMessage(&message);
    DispatchMessageW(&message);
    ++dispatched;
  }
  // Counts every message dispatched, including WM_CHAR messages generated during the pump.
  return dispatched;
}

}  // namespace standin
