#include "excelsim/AreaIndex.h"

#include <algorithm>

namespace excelsim {

namespace {

// Blocks are numbered as the nodes of a complete binary tree: 1 the whole, 2n and 2n + 1 the
// halves of n, the single row r (from 1) at kRowLeaves + r - 1.
constexpr std::uint64_t kRowLeaves = 1u << 20;
constexpr std::uint64_t kColumnLeaves = 1u << 14;
constexpr int kColumnBits = 15;  // column blocks are numbered below 2 * kColumnLeaves
static_assert(kRowLeaves == kMaxRows && kColumnLeaves == kMaxColumns);

// The fewest blocks whose union is [first, last] (from 1).
template <typename Visit>
void Cover(long first, long last, std::uint64_t leaves, Visit visit) {
  std::uint64_t low = leaves + static_cast<std::uint64_t>(first) - 1;
  std::uint64_t high = leaves + static_cast<std::uint64_t>(last);  // one past
  for (; low < high; low >>= 1, high >>= 1) {
    if (low & 1) visit(low++);
    if (high & 1) visit(--high);
  }
}

std::uint64_t BlockKey(std::uint64_t rows, std::uint64_t columns) {
  return rows << kColumnBits | columns;
}

bool OnSheet(const CellRange& a) {
  return a.firstRow >= 1 && a.firstColumn >= 1 && a.lastRow <= kMaxRows && a.lastColumn <= kMaxColumns &&
         a.firstRow <= a.lastRow && a.firstColumn <= a.lastColumn;
}

std::size_t BlockCount(long first, long last, std::uint64_t leaves) {
  std::size_t count = 0;
  Cover(first, last, leaves, [&](std::uint64_t) { ++count; });
  return count;
}

}  // namespace

void AreaIndex::Add(const CellRange& area, std::uint32_t id) {
  if (OnSheet(area)) m_pending.push_back({area, id});
}

void AreaIndex::IndexPending() const {
  if (m_pending.empty()) return;
  std::size_t total = m_entries.size();
  for (const Pending& p : m_pending)
    total += BlockCount(p.area.firstRow, p.area.lastRow, kRowLeaves) *
             BlockCount(p.area.firstColumn, p.area.lastColumn, kColumnLeaves);
  m_entries.reserve(total);
  for (const Pending& p : m_pending)
    Cover(p.area.firstRow, p.area.lastRow, kRowLeaves, [&](std::uint64_t rows) {
      Cover(p.area.firstColumn, p.area.lastColumn, kColumnLeaves, [&](std::uint64_t columns) {
        m_entries.push_back({BlockKey(rows, columns), p.id});
      });
    });
  m_pending = {};
  std::sort(m_entries.begin(), m_entries.end(), [](const Entry& x, const Entry& y) {
    return x.block != y.block ? x.block < y.block : x.id < y.id;
  });
  // An id is found once however many of its areas hold the cell, since they cover it only by
  // different blocks; the same block twice, as of the same area given twice, is dropped.
  auto same = [this](const Entry& x, const Entry& y) {
    return x.block == y.block && (m_firstOnly || x.id == y.id);
  };
  m_entries.erase(std::unique(m_entries.begin(), m_entries.end(), same), m_entries.end());
}

std::vector<std::uint32_t> AreaIndex::Holding(long row, long column) const {
  std::vector<std::uint32_t> ids;
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) return ids;
  IndexPending();
  auto before = [](const Entry& e, std::uint64_t k) { return e.block < k; };
  for (std::uint64_t rows = kRowLeaves + row - 1; rows >= 1; rows >>= 1) {
    // The entries of this row block, if any, before looking for its column blocks among them.
    auto begin = std::lower_bound(m_entries.begin(), m_entries.end(), BlockKey(rows, 0), before);
    auto end = std::lower_bound(begin, m_entries.end(), BlockKey(rows + 1, 0), before);
    if (begin == end) continue;
    for (std::uint64_t columns = kColumnLeaves + column - 1; columns >= 1; columns >>= 1) {
      const std::uint64_t key = BlockKey(rows, columns);
      for (auto it = std::lower_bound(begin, end, key, before); it != end && it->block == key; ++it)
        ids.push_back(it->id);
    }
  }
  if (!m_firstOnly) {
    // Two areas of one id may hold the cell by different blocks.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  }
  return ids;
}

}  // namespace excelsim
