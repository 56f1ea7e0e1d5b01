/*
 * Exercises window creation, window properties, sent and posted messages, destruction, WM_COPYDATA
 * and FindWindowW through plain Win32 calls. Most windows come from test::Windows, whose handlers
 * are lambdas that capture the test's locals by reference and log what they see. Each test then
 * compares that log with the expected order. Posted messages are only delivered when
 * standin::PumpMessages drains the queue, and it returns how many it dispatched. In every test the
 * log is declared before the Windows object, so the windows are destroyed while the log is still
 * alive.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"
#include "standin/MessageLoop.h"

namespace {

// Three private message ids taken from the WM_USER range, so no system message can be mistaken for
// them in a log.
constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kThird = WM_USER + 3;

// Records the user messages a window gets, with their wParam.
test::Handler Recorder(std::vector<std::pair<UINT, WPARAM>>& log) {
  // The lambda holds the log by reference, so the log must outlive the window, because the
  // window's destroy messages are still written to it.
  return [&log](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // System messages below WM_USER, such as the creation messages, are skipped; only the two
    // destroy messages are kept.
    if (message >= WM_USER || message == WM_DESTROY || message == WM_NCDESTROY)
      log.emplace_back(message, wParam);
    return DefWindowProcW(hWnd, message, wParam, lParam);
  };
}

TEST(CreateWindowTest, PassesTheCreationParameterAndSendsCreateMessagesInOrder) {
  std::vector<UINT> seen;
  LPVOID received = nullptr;
  // Records only the two creation messages and reads lpCreateParams from their CREATESTRUCTW;
  // CreateWindowExW's last argument, &handler, should arrive there unchanged.
  test::Handler handler = [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_NCCREATE || message == WM_CREATE) {
      seen.push_back(message);
      received = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
  };
  // The test class's creation parameter is the handler itself.
  HWND window = CreateWindowExW(0, test::TestWindowClass(), L"Made", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, &handler);
  // ASSERT stops the test here so a null window is never destroyed.
  ASSERT_NE(nullptr, window);
  EXPECT_EQ((std::vector<UINT>{WM_NCCREATE, WM_CREATE}), seen);
  EXPECT_EQ(&handler, received);
  // This window did not come from test::Windows, so it is destroyed by hand while the local
  // handler still exists.
  DestroyWindow(window);
}

TEST(CreateWindowTest, FailsForAnUnknownClassOrWhenCreateRefuses) {
  // Clearing the error first proves that the failing call is the one that set
  // ERROR_CANNOT_FIND_WND_CLASS.
  SetLastError(0);
  EXPECT_EQ(nullptr,
            CreateWindowExW(0, L"NoSuchClass", L"x", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS), GetLastError());

  bool destroyed = false;
  test::Handler refuse = [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Returning -1 from WM_CREATE refuses creation: CreateWindowExW returns null, yet the window
    // still gets WM_DESTROY, and no window with its caption is left.
    if (message == WM_CREATE) return -1;
    if (message == WM_DESTROY) destroyed = true;
    return DefWindowProcW(hWnd, message, wParam, lParam);
  };
  EXPECT_EQ(nullptr, CreateWindowExW(0, test::TestWindowClass(), L"Refused", WS_POPUP, 0, 0, 0, 0, nullptr,
                                     nullptr, nullptr, &refuse));
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(nullptr, FindWindowW(nullptr, L"Refused"));
}

TEST(CreateWindowTest, AClassIsRegisteredOnceAndCanBeUnregistered) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = L"OnceOnly";
  EXPECT_NE(0, RegisterClassW(&windowClass));
  SetLastError(0);
  // Registering the same class name again fails and reports ERROR_CLASS_ALREADY_EXISTS.
  EXPECT_EQ(0, RegisterClassW(&windowClass));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS), GetLastError());
  // The lowercase name still finds the class, so class names are matched without regard to case.
  HWND window =
      CreateWindowExW(0, L"onceonly", L"plain", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, window);
  // WM_SETTEXT answers 1 when the caption was set; the text length is then 3.
  EXPECT_EQ(1, SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc")));
  EXPECT_EQ(3, GetWindowTextLengthW(window));
  // The class is named as it was registered, however the window named it.
  WCHAR className[5];
  // The 5-character buffer holds 4 characters plus the terminator, so "OnceOnly" comes back cut to
  // "Once" and the call returns 4.
  EXPECT_EQ(4, GetClassNameW(window, className, 5));
  EXPECT_EQ(std::wstring(L"Once"), className);
  DestroyWindow(window);
  // Once the window is destroyed, its handle yields no class name.
  EXPECT_EQ(0, GetClassNameW(window, className, 5));
  EXPECT_TRUE(UnregisterClassW(L"OnceOnly", nullptr));
  // A second unregister fails because the class is already gone, and so does creating a window of
  // that class.
  EXPECT_FALSE(UnregisterClassW(L"OnceOnly", nullptr));
  EXPECT_EQ(nullptr,
            CreateWindowExW(0, L"OnceOnly", L"x", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
}

TEST(WindowPropertiesTest, CaptionVisibilityUserDataAndParents) {
  test::Windows windows;
  HWND owner = windows.Make(L"Owner");
  // The owner is a top-level popup; the popup is owned by it, and the child is a WS_CHILD whose id
  // 1001 travels through the HMENU argument in Make.
  HWND popup = windows.Make(L"Popup", {}, owner, WS_POPUP);
  HWND child = windows.Make(L"Child", {}, owner, WS_CHILD, 1001);

  EXPECT_TRUE(SetWindowTextW(owner, L"Renamed"));
  WCHAR text[5];
  // As with the class name, a 5-character buffer returns "Rena" and 4, while the length call still
  // reports all 7 characters.
  EXPECT_EQ(4, GetWindowTextW(owner, text, 5));
  EXPECT_EQ(std::wstring(L"Rena"), text);
  EXPECT_EQ(7, GetWindowTextLengthW(owner));

  EXPECT_FALSE(IsWindowVisible(owner));
  // ShowWindow returns the previous visibility: FALSE while the window was hidden, TRUE when
  // hiding a window that was shown.
  EXPECT_FALSE(ShowWindow(owner, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(owner));
  EXPECT_TRUE(ShowWindow(owner, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(owner));

  EXPECT_EQ(owner, GetParent(child));
  // GetParent returns the owner for an owned popup as well as the parent for a child.
  EXPECT_EQ(owner, GetParent(popup));
  EXPECT_EQ(nullptr, GetParent(owner));
  EXPECT_EQ(child, GetDlgItem(owner, 1001));
  EXPECT_EQ(1001, GetDlgCtrlID(child));

  EXPECT_TRUE(SetForegroundWindow(popup));
  EXPECT_EQ(popup, GetForegroundWindow());
}

TEST(WindowPropertiesTest, EnablingAndShowingTellTheWindow) {
  std::vector<std::pair<UINT, WPARAM>> log;
  test::Windows windows;
  HWND window =
      windows.Make(L"Toggled", [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_ENABLE || message == WM_SHOWWINDOW) log.emplace_back(message, wParam);
        return DefWindowProcW(hWnd, message, wParam, lParam);
      });
  EXPECT_TRUE(IsWindowEnabled(window));
  // EnableWindow returns whether the window was disabled before the call: FALSE, then TRUE, then
  // TRUE.
  EXPECT_FALSE(EnableWindow(window, FALSE));
  EXPECT_FALSE(IsWindowEnabled(window));
  // Repeating the same state sends no message, so the log holds one WM_ENABLE per actual change;
  // the second SW_SHOW likewise adds no WM_SHOWWINDOW.
  EXPECT_TRUE(EnableWindow(window, FALSE));
  EXPECT_TRUE(EnableWindow(window, TRUE));
  ShowWindow(window, SW_SHOW);
  ShowWindow(window, SW_SHOW);
  ShowWindow(window, SW_HIDE);
  EXPECT_EQ((std::vector<std::pair<UINT, WPARAM>>{
                {WM_ENABLE, FALSE}, {WM_ENABLE, TRUE}, {WM_SHOWWINDOW, TRUE}, {WM_SHOWWINDOW, FALSE}}),
            log);
  // SW_HIDE clears the WS_VISIBLE bit in the stored style.
  EXPECT_EQ(0, GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE);
}

TEST(WindowPropertiesTest, AWindowIsIconicFromMinimizingUntilRestored) {
  test::Windows windows;
  HWND window = windows.Make(L"Main");
  struct Step {
    int command;
    BOOL iconic;
  };
  // Each command after the previous ones; hiding keeps the minimized state.
  const Step steps[] = {{SW_SHOW, FALSE},          {SW_MINIMIZE, TRUE},        {SW_HIDE, TRUE},
                        {SW_SHOWNA, TRUE},         {SW_RESTORE, FALSE},        {SW_SHOWMINIMIZED, TRUE},
                        {SW_SHOWMAXIMIZED, FALSE}, {SW_SHOWMINNOACTIVE, TRUE}, {SW_SHOWNORMAL, FALSE},
                        {SW_FORCEMINIMIZE, TRUE}};
  EXPECT_FALSE(IsIconic(window));
  // The states build on each other. For example, SW_HIDE after SW_MINIMIZE leaves the window
  // iconic, SW_SHOWNA keeps it so, and only SW_RESTORE clears it.
  for (const Step& step : steps) {
    ShowWindow(window, step.command);
    EXPECT_EQ(step.iconic, IsIconic(window)) << "after ShowWindow " << step.command;
  }
  // A handle value that names no window reads as not iconic rather than failing.
  EXPECT_FALSE(IsIconic(reinterpret_cast<HWND>(0x7654)));
}

TEST(WindowPropertiesTest, ASubclassProcedureSeesMessagesFirstAndCanPassThemOn) {
  // The subclass lambda must capture nothing so that it converts to a WNDPROC, so it reaches the
  // saved procedure and the log through these statics.
  static WNDPROC original = nullptr;
  static std::vector<UINT>* seen = nullptr;
  std::vector<UINT> log;
  seen = &log;
  test::Windows windows;
  HWND window =
      windows.Make(L"Subclassed", [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == kFirst) return 1;
        return DefWindowProcW(hWnd, message, wParam, lParam);
      });
  // Logs every message before anything else, answers kSecond itself, and passes every other
  // message to the saved procedure.
  const WNDPROC subclass = [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    seen->push_back(message);
    if (message == kSecond) return 2;
    return CallWindowProcW(original, hWnd, message, wParam, lParam);
  };
  // SetWindowLongPtrW returns the procedure it replaced; it is saved before any message can reach
  // the subclass, which forwards through it.
  original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass)));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(subclass), GetWindowLongPtrW(window, GWLP_WNDPROC));
  // The 1 comes from the original handler, reached through the subclass; the 2 in the next check
  // comes from the subclass alone.
  EXPECT_EQ(1, SendMessageW(window, kFirst, 0, 0));
  EXPECT_EQ(2, SendMessageW(window, kSecond, 0, 0));
  EXPECT_EQ((std::vector<UINT>{kFirst, kSecond}), log);
  // Putting the original back means the destroy messages sent when windows goes out of scope no
  // longer pass through the subclass and its statics.
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
}

TEST(WindowPropertiesTest, CallsOnAMissingWindowFailWithItsError) {
  // An arbitrary handle value that the test expects to name no window; every call on it fails, and
  // SendMessageW returns 0 with ERROR_INVALID_WINDOW_HANDLE.
  const HWND gone = reinterpret_cast<HWND>(0x5);
  SetLastError(0);
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(0, SendMessageW(gone, kFirst, 0, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  EXPECT_FALSE(PostMessageW(gone, kFirst, 0, 0));
  EXPECT_FALSE(SetForegroundWindow(gone));
  EXPECT_FALSE(DestroyWindow(gone));
}

TEST(SendMessageTest, AHandlerMaySendFurtherMessagesWhichAreHandledAtOnce) {
  std::vector<std::string> log;
  test::Windows windows;
  HWND other = windows.Make(L"Other", [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == kThird) {
      log.push_back("other");
      return 30;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
  });
  HWND window = windows.Make(L"Self", [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == kFirst) {
      log.push_back("first begins");
      // A message sent to the same window runs to completion inside this handler, which is why
      // "second" is logged before "first ends".
      const LRESULT nested = SendMessageW(hWnd, kSecond, 0, 0);
      const LRESULT fromOther = SendMessageW(other, kThird, 0, 0);
      log.push_back("first ends");
      // 2 from the nested send plus 30 from the other window gives 32.
      return nested + fromOther;
    }
    if (message == kSecond) {
      log.push_back("second");
      return 2;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
  });
  EXPECT_EQ(32, SendMessageW(window, kFirst, 0, 0));
  EXPECT_EQ((std::vector<std::string>{"first begins", "second", "other", "first ends"}), log);
}

TEST(PostMessageTest, PostedMessagesWaitForTheLoopAndArriveInOrder) {
  std::vector<std::pair<UINT, WPARAM>> log;
  test::Windows windows;
  HWND window = windows.Make(L"Posted", Recorder(log));
  ASSERT_TRUE(PostMessageW(window, kFirst, 1, 0));
  ASSERT_TRUE(PostMessageW(window, kSecond, 2, 0));
  ASSERT_TRUE(PostMessageW(window, kFirst, 3, 0));
  // Posting only queues the messages; nothing reaches the handler until the pump runs.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(3u, standin::PumpMessages());
  EXPECT_EQ((std::vector<std::pair<UINT, WPARAM>>{{kFirst, 1}, {kSecond, 2}, {kFirst, 3}}), log);
}

TEST(PostMessageTest, MessagesPostedWhileDispatchingAreDispatchedByTheSamePump) {
  std::vector<std::pair<UINT, WPARAM>> log;
  test::Windows windows;
  HWND window = windows.Make(L"Chain", [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == kFirst) {
      log.emplace_back(message, wParam);
      // Each kFirst posts a kSecond carrying wParam + 1, so 10 gives 11 and 20 gives 21. Both are
      // queued behind the second kFirst, giving the order 10, 20, 11, 21 and a count of 4.
      PostMessageW(hWnd, kSecond, wParam + 1, 0);
      return 0;
    }
    if (message == kSecond) log.emplace_back(message, wParam);
    return DefWindowProcW(hWnd, message, wParam, lParam);
  });
  PostMessageW(window, kFirst, 10, 0);
  PostMessageW(window, kFirst, 20, 0);
  EXPECT_EQ(4u, standin::PumpMessages());
  EXPECT_EQ((std::vector<std::pair<UINT, WPARAM>>{{kFirst, 10}, {kFirst, 20}, {kSecond, 11}, {kSecond, 21}}),
            log);
}

TEST(PostMessageTest, PeekFiltersByWindowAndRange) {
  test::Windows windows;
  HWND a = windows.Make(L"A");
  HWND b = windows.Make(L"B");
  PostMessageW(a, kFirst, 0, 0);
  PostMessageW(b, kSecond, 0, 0);
  // Posting to a null window makes a thread message with no window.
  PostMessageW(nullptr, kThird, 0, 0);
  MSG message{};
  // Filtering on b takes kSecond, even though a's kFirst was posted earlier.
  ASSERT_TRUE(PeekMessageW(&message, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(kSecond, message.message);
  // The handle -1 selects only messages that have no window, so it finds kThird.
  ASSERT_TRUE(PeekMessageW(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(kThird, message.message);
  // The range kSecond..kThird is now empty, because both were removed and the kFirst left in the
  // queue lies below it.
  EXPECT_FALSE(PeekMessageW(&message, nullptr, kSecond, kThird, PM_NOREMOVE));
  // PM_NOREMOVE leaves the message queued, so it is removed next, after which the queue is empty.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(a, message.hwnd);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST(PostMessageTest, QuitComesAfterTheOtherMessagesAndEndsGetMessage) {
  std::vector<std::pair<UINT, WPARAM>> log;
  test::Windows windows;
  HWND window = windows.Make(L"Loop", Recorder(log));
  // The quit is requested before kFirst is posted, yet GetMessageW delivers kFirst first. It then
  // returns 0 with WM_QUIT and exit code 7 in the MSG.
  PostQuitMessage(7);
  PostMessageW(window, kFirst, 1, 0);
  MSG message{};
  int loops = 0;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    ++loops;
  }
  EXPECT_EQ(1, loops);
  EXPECT_EQ(static_cast<UINT>(WM_QUIT), message.message);
  EXPECT_EQ(7u, message.wParam);
  EXPECT_EQ((std::vector<std::pair<UINT, WPARAM>>{{kFirst, 1}}), log);
}

TEST(PostMessageTest, GetMessageWaitsForAMessagePostedByAnotherThread) {
  std::vector<std::pair<UINT, WPARAM>> log;
  test::Windows windows;
  HWND window = windows.Make(L"Waiting", Recorder(log));
  // GetMessageW blocks until the other thread's post arrives; the dispatch runs on this thread, so
  // only this thread writes the log.
  std::thread poster([window] { PostMessageW(window, kFirst, 42, 0); });
  MSG message{};
  ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
  poster.join();
  DispatchMessageW(&message);
  EXPECT_EQ((std::vector<std::pair<UINT, WPARAM>>{{kFirst, 42}}), log);
}

TEST(PostMessageTest, TranslateTurnsAKeyIntoItsCharacter) {
  std::vector<WPARAM> characters;
  test::Windows windows;
  HWND window = windows.Make(L"Keys", [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_CHAR) characters.push_back(wParam);
    return DefWindowProcW(hWnd, message, wParam, lParam);
  });
  // The pump translates key-down messages: 'A' with no shift state becomes the character 'a', and
  // 0x0D passes through as the same value.
  PostMessageW(window, WM_KEYDOWN, 'A', 0);
  PostMessageW(window, WM_KEYDOWN, 0x25, 0);  // the left arrow has no character
  PostMessageW(window, WM_KEYDOWN, 0x0D, 0);
  standin::PumpMessages();
  EXPECT_EQ((std::vector<WPARAM>{'a', 0x0D}), characters);
}

TEST(DestroyWindowTest, InsideItsOwnHandlerTheWindowEndsWhenTheHandlerReturns) {
  std::vector<std::string> log;
  test::Windows windows;
  HWND window =
      windows.Make(L"SelfDestroying", [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == kFirst) {
          // DestroyWindow succeeds inside the window's own handler, and IsWindow turns false at
          // once. The nested send is not delivered, and WM_DESTROY and WM_NCDESTROY arrive only
          // after the handler returns its 5.
          log.push_back(DestroyWindow(hWnd) ? "destroy accepted" : "destroy refused");
          log.push_back(IsWindow(hWnd) ? "still a window" : "no longer a window");
          SendMessageW(hWnd, kSecond, 0, 0);
          log.push_back("handler returns");
          return 5;
        }
        if (message == kSecond) log.push_back("second delivered");
        if (message == WM_DESTROY) log.push_back("WM_DESTROY");
        if (message == WM_NCDESTROY) log.push_back("WM_NCDESTROY");
        return DefWindowProcW(hWnd, message, wParam, lParam);
      });
  // Queued before the self-destruction so that the final pump can show it was dropped along with
  // the window.
  PostMessageW(window, kThird, 0, 0);
  EXPECT_EQ(5, SendMessageW(window, kFirst, 0, 0));
  EXPECT_EQ((std::vector<std::string>{"destroy accepted", "no longer a window", "handler returns",
                                      "WM_DESTROY", "WM_NCDESTROY"}),
            log);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(0u, standin::PumpMessages());  // what was posted to it went with it
}

TEST(DestroyWindowTest, DestroysChildrenAndOwnedWindowsToo) {
  std::vector<std::string> log;
  test::Windows windows;
  auto named = [&](std::string name) {
    // The name is captured by value because named's parameter is gone by the time the handler
    // runs.
    return [&log, name](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message == WM_DESTROY) log.push_back(name + " WM_DESTROY");
      if (message == WM_NCDESTROY) log.push_back(name + " WM_NCDESTROY");
      return DefWindowProcW(hWnd, message, wParam, lParam);
    };
  };
  HWND parent = windows.Make(L"Parent", named("parent"));
  HWND child = windows.Make(L"Child", named("child"), parent, WS_CHILD);
  HWND owned = windows.Make(L"Owned", named("owned"), parent, WS_POPUP);
  ASSERT_TRUE(DestroyWindow(parent));
  // The parent gets WM_DESTROY first, then the child and the owned window are each fully
  // destroyed, and the parent's WM_NCDESTROY comes last.
  EXPECT_EQ((std::vector<std::string>{"parent WM_DESTROY", "child WM_DESTROY", "child WM_NCDESTROY",
                                      "owned WM_DESTROY", "owned WM_NCDESTROY", "parent WM_NCDESTROY"}),
            log);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
}

TEST(DestroyWindowTest, CloseDestroysByDefault) {
  test::Windows windows;
  HWND window = windows.Make(L"Closing");
  // WM_CLOSE falls to DefWindowProcW, which destroys the window.
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
}

TEST(CopyDataTest, TheReceiverGetsACopyItCannotUseToChangeTheSendersBytes) {
  std::vector<BYTE> received;
  ULONG_PTR kind = 99;
  const void* receivedAddress = nullptr;
  WPARAM sender = 0;
  test::Windows windows;
  HWND window =
      windows.Make(L"Receiver", [&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_COPYDATA) return DefWindowProcW(hWnd, message, wParam, lParam);
        auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        kind = data->dwData;
        sender = wParam;
        receivedAddress = data->lpData;
        auto* bytes = static_cast<BYTE*>(data->lpData);
        received.assign(bytes, bytes + data->cbData);
        // Overwriting the received bytes shows the sender's array is untouched, because the check
        // below still finds the original bytes.
        std::memset(bytes, 0xEE, data->cbData);
        return TRUE;
      });
  BYTE payload[] = {'h', 'i', 0, 0x80, 0xFF};
  // dwData is 1, cbData is 5 and lpData points at payload. The payload holds a 0 byte, so its
  // length comes from cbData and not from a terminator.
  COPYDATASTRUCT data{1, sizeof payload, payload};
  EXPECT_EQ(TRUE, SendMessageW(window, WM_COPYDATA, 0x1234, reinterpret_cast<LPARAM>(&data)));
  EXPECT_EQ(1u, kind);
  EXPECT_EQ(0x1234u, sender);
  EXPECT_EQ(std::vector<BYTE>(payload, payload + sizeof payload), received);
  // A different address proves the receiver was handed a copy.
  EXPECT_NE(static_cast<const void*>(payload), receivedAddress);
  EXPECT_EQ((std::vector<BYTE>{'h', 'i', 0, 0x80, 0xFF}),
            std::vector<BYTE>(payload, payload + sizeof payload));
}

TEST(CopyDataTest, CannotBePosted) {
  test::Windows windows;
  HWND window = windows.Make(L"NoPost");
  BYTE payload[] = {1};
  COPYDATASTRUCT data{0, 1, payload};
  SetLastError(0);
  // WM_COPYDATA can only be sent: posting it fails with ERROR_MESSAGE_SYNC_ONLY.
  EXPECT_FALSE(PostMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY), GetLastError());
}

TEST(FindWindowTest, FindsTopLevelWindowsByCaptionIgnoringCase) {
  test::Windows windows;
  HWND parent = windows.Make(L"A47C19E5-3D62-4F0B-9C81-E6B52D07A3F9");
  // Child captions are not searched, while owned popups are top-level and are found.
  windows.Make(L"Hidden child caption", {}, parent, WS_CHILD);
  HWND owned = windows.Make(L"Owned popup", {}, parent, WS_POPUP);

  EXPECT_EQ(parent, FindWindowW(nullptr, L"A47C19E5-3D62-4F0B-9C81-E6B52D07A3F9"));
  EXPECT_EQ(parent, FindWindowW(nullptr, L"a47c19e5-3d62-4f0b-9c81-e6b52d07a3f9"));
  EXPECT_EQ(owned, FindWindowW(nullptr, L"Owned popup"));
  EXPECT_EQ(nullptr, FindWindowW(nullptr, L"Hidden child caption"));
  // Only the whole caption matches; a prefix of it finds nothing.
  EXPECT_EQ(nullptr, FindWindowW(nullptr, L"A47C19E5"));
  // A class name in any case matches the test class registered by TestWindowClass.
  EXPECT_EQ(parent, FindWindowW(L"tessarinetestwindow", L"A47C19E5-3D62-4F0B-9C81-E6B52D07A3F9"));
  EXPECT_EQ(nullptr, FindWindowW(L"OtherClass", L"A47C19E5-3D62-4F0B-9C81-E6B52D07A3F9"));
}

TEST(FindWindowTest, TheNewestWindowWinsAndDestroyedOnesAreNotFound) {
  test::Windows windows;
  HWND older = windows.Make(L"Twin");
  HWND newer = windows.Make(L"Twin");
  // Of two windows with the same caption the newer is found first. After it is destroyed the older
  // one is found, and renaming changes which caption finds it.
  EXPECT_EQ(newer, FindWindowW(nullptr, L"Twin"));
  DestroyWindow(newer);
  EXPECT_EQ(older, FindWindowW(nullptr, L"Twin"));
  SetWindowTextW(older, L"Renamed twin");
  EXPECT_EQ(nullptr, FindWindowW(nullptr, L"Twin"));
  EXPECT_EQ(older, FindWindowW(nullptr, L"Renamed twin"));
}

}  // namespace
