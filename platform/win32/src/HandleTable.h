#pragma once
// The open handles of one kind of object (files, searches, processes), each with what it stands
// for. A kind's handles are four apart from a first value of its own, so that the kinds' values
// never meet and CloseHandle can tell which kind a handle is.

#include <windef.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace standin {

template <typename Value>
class HandleTable {
 public:
  explicit HandleTable(std::uintptr_t first) : m_next(first) {}

  HANDLE Add(Value value) {
    std::lock_guard lock(m_mutex);
    const std::uintptr_t handle = m_next;
    m_next += 4;
    m_values.emplace(handle, std::move(value));
    return reinterpret_cast<HANDLE>(handle);
  }

  // Calls `use` with the value of `handle`, no other thread using the table meanwhile; false,
  // and `use` not called, when `handle` is none of the table's.
  template <typename Use>
  bool With(HANDLE handle, Use use) {
    std::lock_guard lock(m_mutex);
    const auto at = m_values.find(reinterpret_cast<std::uintptr_t>(handle));
    if (at == m_values.end()) return false;
    use(at->second);
    return true;
  }

  std::optional<Value> Find(HANDLE handle) {
    std::optional<Value> found;
    With(handle, [&found](const Value& value) { found = value; });
    return found;
  }

  // Closes `handle`, giving what it stood for; nothing when it is none of the table's.
  std::optional<Value> Take(HANDLE handle) {
    std::lock_guard lock(m_mutex);
    const auto at = m_values.find(reinterpret_cast<std::uintptr_t>(handle));
    if (at == m_values.end()) return std::nullopt;
    std::optional<Value> taken(std::move(at->second));
    m_values.erase(at);
    return taken;
  }

 private:
  std::mutex m_mutex;
  std::map<std::uintptr_t, Value> m_values;
  std::uintptr_t m_next;
};

}  // namespace standin
