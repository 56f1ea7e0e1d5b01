#pragma once
// The process's message queue: posted messages in order, and the quit request of
// PostQuitMessage, which is taken only once no other message matches.

#include <winuser.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace standin::windows {

struct MessageFilter {
  HWND window = nullptr;  // null: any; (HWND)-1: messages posted to no window
  UINT first = 0;         // 0 and 0: any message
  UINT last = 0;
  bool Matches(const MSG& message) const;
};

class MessageQueue {
 public:
  static MessageQueue& Instance();

  void Post(const MSG& message);
  void PostQuit(int exitCode);
  // The first message that matches (else WM_QUIT when quitting), removed when asked.
  std::optional<MSG> Take(const MessageFilter& filter, bool remove);
  // Waits until Take finds a message, and removes it.
  MSG WaitAndTake(const MessageFilter& filter);
  void Purge(HWND window);

 private:
  std::optional<MSG> TakeLocked(const MessageFilter& filter, bool remove);

  std::mutex m_mutex;
  std::condition_variable m_posted;
  std::deque<MSG> m_messages;
  std::optional<int> m_quitCode;
};

}  // namespace standin::windows
