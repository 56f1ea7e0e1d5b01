#pragma once
// What the reader may still build from a workbook's parts, in bytes of memory. A small file can
// inflate to parts of hundreds of megabytes, and its cells can repeat one long shared string many
// times over: each is charged before it is built, and once the budget is spent the workbook is
// refused rather than read on.

#include <cstddef>

namespace excelsim::xlsx {

class ReadBudget {
 public:
  explicit ReadBudget(std::size_t bytes) : m_left(bytes) {}

  // False, and spent for good, when the cost is more than what is left.
  bool Spend(std::size_t bytes) {
    if (m_spent || bytes > m_left) {
      m_spent = true;
      return false;
    }
    m_left -= bytes;
    return true;
  }
  bool Spent() const { return m_spent; }

 private:
  std::size_t m_left;
  bool m_spent = false;
};

}  // namespace excelsim::xlsx
