#include "excelsim/MergeAreas.h"

#include <algorithm>

namespace excelsim {

namespace {

// Blocks are numbered as the nodes of a complete binary tree: 1 the whole, 2n and 2n + 1 the
// halves of n, the single row r (from 1) at kRowLeaves + r - 1.
constexpr std::uint64_t kRowLeaves = 1u << 20;     // kMaxRows
constexpr std::uint64_t kColumnLeaves = 1u << 14;  // kMaxColumns
constexpr int kColumnBits = 15;                    // column blocks are numbered below 2 * kColumnLeaves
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

std::size_t BlockCount(long first, long last, std::uint64_t leaves) {
  std::size_t count = 0;
  Cover(first, last, leaves, [&](std::uint64_t) { ++count; });
  return count;
}

// An area that holds no cell of the sheet is kept but never found.
bool OnSheet(const CellRange& a) {
  return a.firstRow >= 1 && a.firstColumn >= 1 && a.lastRow <= kMaxRows && a.lastColumn <= kMaxColumns &&
         a.firstRow <= a.lastRow && a.firstColumn <= a.lastColumn;
}

std::size_t EntriesFor(const CellRange& a) {
  if (!OnSheet(a)) return 0;
  return BlockCount(a.firstRow, a.lastRow, kRowLeaves) *
         BlockCount(a.firstColumn, a.lastColumn, kColumnLeaves);
}

}  // namespace

void MergeAreas::Add(const CellRange& area) {
  m_areas.push_back(area);
  m_indexed = false;
}

std::size_t MergeAreas::BytesFor(const CellRange& area) {
  return sizeof(CellRange) + EntriesFor(area) * sizeof(Entry);
}

void MergeAreas::BuildIndex() const {
  std::size_t total = 0;
  for (const CellRange& a : m_areas) total += EntriesFor(a);
  std::vector<Entry> index;
  index.reserve(total);
  for (std::uint32_t i = 0; i < m_areas.size(); ++i) {
    const CellRange& a = m_areas[i];
    if (!OnSheet(a)) continue;
    Cover(a.firstRow, a.lastRow, kRowLeaves, [&](std::uint64_t rows) {
      Cover(a.firstColumn, a.lastColumn, kColumnLeaves, [&](std::uint64_t columns) {
        index.push_back({BlockKey(rows, columns), i});
      });
    });
  }
  std::sort(index.begin(), index.end(), [](const Entry& x, const Entry& y) {
    return x.block != y.block ? x.block < y.block : x.area < y.area;
  });
  // Of the areas covering one block, the first added is the one found.
  index.erase(std::unique(index.begin(), index.end(),
                          [](const Entry& x, const Entry& y) { return x.block == y.block; }),
              index.end());
  m_index = std::move(index);
  m_indexed = true;
}

std::optional<CellRange> MergeAreas::Find(long row, long column) const {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns || m_areas.empty()) return std::nullopt;
  if (!m_indexed) BuildIndex();
  auto before = [](const Entry& e, std::uint64_t k) { return e.block < k; };
  std::optional<std::uint32_t> first;
  for (std::uint64_t rows = kRowLeaves + row - 1; rows >= 1; rows >>= 1) {
    // The entries of this row block, if any, before looking for its column blocks among them.
    auto begin = std::lower_bound(m_index.begin(), m_index.end(), BlockKey(rows, 0), before);
    auto end = std::lower_bound(begin, m_index.end(), BlockKey(rows + 1, 0), before);
    if (begin == end) continue;
    for (std::uint64_t columns = kColumnLeaves + column - 1; columns >= 1; columns >>= 1) {
      const std::uint64_t key = BlockKey(rows, columns);
      auto it = std::lower_bound(begin, end, key, before);
      if (it != end && it->block == key && (!first || it->area < *first)) first = it->area;
    }
  }
  if (!first) return std::nullopt;
  return m_areas[*first];
}

}  // namespace excelsim
