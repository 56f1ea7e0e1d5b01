/*
 * Holds posted messages in a deque under one mutex and wakes waiting readers through one condition
 * variable. Post and PostQuit change state under the lock and notify only after releasing it. Take
 * and WaitAndTake share TakeLocked, which scans from the front for the first match before falling
 * back to the quit request.
 */
#include "windows/MessageQueue.h"

#include <algorithm>

namespace standin::windows {

bool MessageFilter::Matches(const MSG& message) const {
  if (window == reinterpret_cast<HWND>(-1)) {
    if (message.hwnd != nullptr) return false;
  } else if (window != nullptr && message.hwnd != window) {
    return false;
  }
  // A range is inclusive: first 10 and last 20 match 10, 20 and everything between; first 0 with a
  // nonzero last starts from 0.
  if (first == 0 && last == 0) return true;
  return message.message >= first && message.message <= last;
}

// Never destroyed, as the window table: destroying a window at exit drops its queued messages.
MessageQueue& MessageQueue::Instance() {
  static auto& queue = *new MessageQueue;
  return queue;
}

void MessageQueue::Post(const MSG& message) {
  {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(message);
  }
  m_posted.notify_all();
}

void MessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard lock(m_mutex);
    m_quitCode = exitCode;
  }
  m_posted.notify_all();
}

std::optional<MSG> MessageQueue::TakeLocked(const MessageFilter& filter, bool remove) {
  const auto at = std::find_if(m_messages.begin(), m_messages.end(),
                               [&](const MSG& message) { return filter.Matches(message); });
  if (at != m_messages.end()) {
    const MSG message = *at;
    if (remove) m_messages.erase(at);
    return message;
  }
  // Peeking leaves the quit request in place; only a removing take clears it, so WM_QUIT is taken
  // once.
  if (m_quitCode) {
    MSG quit{};
    quit.message = WM_QUIT;
    quit.wParam = static_cast<WPARAM>(*m_quitCode);
    if (remove) m_quitCode.reset();
    return quit;
  }
  return std::nullopt;
}

std::optional<MSG> MessageQueue::Take(const MessageFilter& filter, bool remove) {
  std::lock_guard lock(m_mutex);
  return TakeLocked(filter, remove);
}

MSG MessageQueue::WaitAndTake(const MessageFilter& filter) {
  std::unique_lock lock(m_mutex);
  std::optional<MSG> message;
  // The predicate runs before the first wait and after each wake, and keeps what it took in
  // message.
  m_posted.wait(lock, [&] { return (message = TakeLocked(filter, true)).has_value(); });
  return *message;
}

void MessageQueue::Purge(HWND window) {
  std::lock_guard lock(m_mutex);
  // Drops every queued message for that window, leaving the quit request as it was.
  std::erase_if(m_messages, [&](const MSG& message) { return message.hwnd == window; });
}

}  // namespace standin::windows
