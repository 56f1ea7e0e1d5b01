#pragma once
// How much of a range area an import reads. A selection or stored range of whole columns or of
// the whole sheet holds millions of cells that hold nothing; reading them all would never end.

#include <CRange.h>
#include <CWorksheet.h>

// More cells than a table is ever drawn with; an area above it is cut or refused.
inline constexpr long long kMaxAreaCells = 500000;

struct AreaExtent {
  long rows = 0;
  long columns = 0;
  bool refused = false;  // too large even without what lies past the used range
};

// The rows and columns to read from the area's top-left cell. An area within kMaxAreaCells is
// read whole. A larger one ends at the sheet's used range when the cells past it draw nothing (no
// fill, pattern, border or format condition, no printed gridlines), so the table is drawn as it
// would be whole; otherwise, or when what is left is still too large, it is refused.
AreaExtent ExtentToRead(CWorksheet& sheet, CRange& area, long rows, long columns, bool printGridlines);
