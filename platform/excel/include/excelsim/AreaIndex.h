#pragma once
// Areas of a sheet found by a cell they hold, in a time that does not grow with how many there are:
// a sheet can hold a million merged areas or ranges of conditional formats, and every cell of a
// range asks for those holding it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "excelsim/CellRange.h"

namespace excelsim {

class AreaIndex {
 public:
  // One that finds, of the areas holding a cell, only the first added (the one of lowest id when
  // ids grow as areas are added), however many overlap.
  static AreaIndex FirstOnly() { return AreaIndex(true); }
  static AreaIndex All() { return AreaIndex(false); }

  // An area that holds no cell of the sheet (reversed, or beyond its edges) is never found.
  void Add(const CellRange& area, std::uint32_t id);
  // The ids of the areas holding the cell, each id once, in no particular order.
  std::vector<std::uint32_t> Holding(long row, long column) const;
  // Cuts the areas added since into blocks now; the first look-up after they were added does it
  // otherwise.
  void IndexPending() const;

 private:
  explicit AreaIndex(bool firstOnly) : m_firstOnly(firstOnly) {}
  // Rows and columns are each cut in halves, and the halves in halves, down to single ones; an
  // area is the union of a few blocks, each a block of rows by a block of columns, and a cell lies
  // in about twenty row blocks and fifteen column blocks, so the areas holding it are found by
  // looking up each pair of them.
  struct Entry {
    std::uint64_t block;
    std::uint32_t id;
  };
  struct Pending {
    CellRange area;
    std::uint32_t id;
  };
  mutable std::vector<Pending> m_pending;
  mutable std::vector<Entry> m_entries;  // sorted by block
  bool m_firstOnly;
};

}  // namespace excelsim
