#pragma once
// The merged areas of a sheet, found by cell in a time that does not grow with how many there are:
// a sheet can hold a million of them, and every cell of a range asks for the area holding it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "excelsim/CellRange.h"

namespace excelsim {

class MergeAreas {
 public:
  void Add(const CellRange& area);
  // In the order they were added.
  const std::vector<CellRange>& All() const { return m_areas; }
  // The first area added that holds the cell; nothing when none does.
  std::optional<CellRange> Find(long row, long column) const;
  // What an area costs to keep, its share of the index included.
  static std::size_t BytesFor(const CellRange& area);

 private:
  // Rows and columns are each cut in halves, and the halves in halves, down to single ones; an
  // area is the union of a few blocks, each a block of rows by a block of columns. A cell lies in
  // about twenty row blocks and fifteen column blocks, so its areas are found by looking up each
  // pair of them.
  struct Entry {
    std::uint64_t block;
    std::uint32_t area;  // the first area added that covers the whole block
  };
  void BuildIndex() const;

  std::vector<CellRange> m_areas;
  // Sorted by block; built on the first look-up after an area is added.
  mutable std::vector<Entry> m_index;
  mutable bool m_indexed = true;
};

}  // namespace excelsim
