#pragma once
// What the reader may hold at once while it reads a workbook, in bytes of memory. A small file can
// inflate to parts of hundreds of megabytes, and its cells can repeat one long shared string many
// times over: each is charged at its size before it is built, what is freed again (a part's bytes,
// its parsed tree) is given back, and once holding more would pass the budget the workbook is
// refused rather than read on.

#include <cstddef>
#include <string>
#include <utility>

namespace excelsim::xlsx {

class ReadBudget {
 public:
  explicit ReadBudget(std::size_t bytes) : m_left(bytes) {}
  ReadBudget(const ReadBudget&) = delete;
  ReadBudget& operator=(const ReadBudget&) = delete;

  // False, and spent for good, when the cost is more than what is left.
  bool Spend(std::size_t bytes) {
    if (m_spent || bytes > m_left) {
      m_spent = true;
      return false;
    }
    m_left -= bytes;
    return true;
  }
  // What was spent on something now freed.
  void GiveBack(std::size_t bytes) { m_left += bytes; }
  bool Spent() const { return m_spent; }

 private:
  std::size_t m_left;
  bool m_spent = false;
};

// What one thing held for a while costs: given back when it goes.
class HeldCharge {
 public:
  explicit HeldCharge(ReadBudget& budget) : m_budget(&budget) {}
  HeldCharge(HeldCharge&& other) noexcept
      : m_budget(other.m_budget), m_bytes(std::exchange(other.m_bytes, 0)) {}
  HeldCharge(const HeldCharge&) = delete;
  HeldCharge& operator=(const HeldCharge&) = delete;
  HeldCharge& operator=(HeldCharge&&) = delete;
  ~HeldCharge() { m_budget->GiveBack(m_bytes); }

  bool Add(std::size_t bytes) {
    if (!m_budget->Spend(bytes)) return false;
    m_bytes += bytes;
    return true;
  }
  // What was charged stays spent: it is kept beyond this charge.
  void Keep() { m_bytes = 0; }

 private:
  ReadBudget* m_budget;
  std::size_t m_bytes = 0;
};

// The memory a text holds beyond its own object, once copied to where it is kept.
inline std::size_t TextBytes(const std::wstring& text) {
  return text.empty() ? 0 : (text.size() + 1) * sizeof(wchar_t);
}

}  // namespace excelsim::xlsx
