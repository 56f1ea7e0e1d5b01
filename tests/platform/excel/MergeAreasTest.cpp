// The merged areas of a sheet are found by cell through an index: the area found is the one a scan
// of every area in the order they were added finds.
#include <excelsim/MergeAreas.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace excelsim {
namespace {

// The reference answer: a straight scan in insertion order, returning the first area that contains
// the cell.
std::optional<CellRange> FirstHolding(const std::vector<CellRange>& areas, long row, long column) {
  for (const CellRange& area : areas)
    if (area.Contains(row, column)) return area;
  return std::nullopt;
}

TEST(MergeAreas, TheFirstAreaHoldingACellIsFound) {
  const CellRange first{2, 2, 6, 4};        // B2:D6
  const CellRange corner{1, 1, 1, 1};       // A1
  const CellRange overlapping{4, 3, 8, 5};  // C4:E8, over part of B2:D6
  // Spans the whole last row, so both ends of that row are found in it.
  const CellRange lastRow{kMaxRows, 1, kMaxRows, kMaxColumns};
  const CellRange lastColumn{1, kMaxColumns, 1, kMaxColumns};
  // The top row 10 lies below the bottom row 9, so Contains holds for no cell.
  const CellRange reversed{10, 4, 9, 3};   // holds no cell
  const CellRange offSheet{0, 26, 3, 26};  // from row 0
  MergeAreas areas;
  // Order of adding matters: first precedes overlapping, so C4, which lies in both, resolves to
  // first.
  for (const CellRange& area : {first, corner, overlapping, lastRow, lastColumn, reversed, offSheet})
    areas.Add(area);
  const struct {
    const char* name;
    long row, column;
    std::optional<CellRange> found;
  } cases[] = {
      {"top-left corner", 2, 2, first},
      {"bottom-right corner", 6, 4, first},
      {"overlap: the first added", 4, 3, first},
      {"only in the later area", 4, 5, overlapping},
      {"below the first, in the later", 7, 4, overlapping},
      {"bottom-right of the later", 8, 5, overlapping},
      {"just right of the later", 8, 6, std::nullopt},
      {"just above the first", 1, 2, std::nullopt},
      {"the first cell", 1, 1, corner},
      {"last row, first column", kMaxRows, 1, lastRow},
      {"last cell of the sheet", kMaxRows, kMaxColumns, lastRow},
      {"row above the last", kMaxRows - 1, kMaxColumns, std::nullopt},
      {"last column, first row", 1, kMaxColumns, lastColumn},
      {"last column, second row", 2, kMaxColumns, std::nullopt},
      {"inside a reversed area", 9, 3, std::nullopt},
      {"inside an area from row 0", 1, 26, std::nullopt},
      {"row 0", 0, 1, std::nullopt},
      {"beyond the last column", 1, kMaxColumns + 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(areas.Find(c.row, c.column), c.found);
  }
}

// The index must take in areas added after a lookup; an empty optional tests false.
TEST(MergeAreas, AnAreaAddedAfterALookUpIsFound) {
  MergeAreas areas;
  areas.Add({1, 1, 2, 2});
  EXPECT_FALSE(areas.Find(5, 5));
  areas.Add({5, 5, 6, 6});
  EXPECT_EQ(areas.Find(5, 5), (CellRange{5, 5, 6, 6}));
  EXPECT_EQ(areas.Find(2, 2), (CellRange{1, 1, 2, 2}));
}

// Areas of every size, overlapping or not, near the sheet's edges and far from them.
TEST(MergeAreas, LookUpsAgreeWithAScanOfEveryArea) {
  // A fixed seed makes any failing cell repeat on every run.
  std::mt19937 random(29);
  // Draws uniformly from [max(1, edge - spread), edge]; for example near(300, 299) gives 1 to 300.
  auto near = [&](long edge, long spread) {
    return std::uniform_int_distribution<long>(std::max(1L, edge - spread), edge)(random);
  };
  std::vector<CellRange> added;
  MergeAreas areas;
  for (int i = 0; i < 2000; ++i) {
    // Every third area starts near the last row and column.
    const bool atEnd = i % 3 == 0;
    const long row = atEnd ? near(kMaxRows, 300) : near(300, 299);
    const long column = atEnd ? near(kMaxColumns, 40) : near(40, 39);
    // Every 50th area is given kMaxRows rows, which the clamp below cuts at the sheet's last row;
    // a draw of 0 makes a single row.
    const long rows = i % 50 == 0 ? kMaxRows : std::uniform_int_distribution<long>(0, 30)(random);
    const long columns = i % 70 == 0 ? kMaxColumns : std::uniform_int_distribution<long>(0, 6)(random);
    // std::min keeps the bottom-right corner on the sheet.
    const CellRange area{row, column, std::min(kMaxRows, row + rows),
                         std::min(kMaxColumns, column + columns)};
    added.push_back(area);
    areas.Add(area);
  }
  // Probes spread wider than the areas (350 and 50 against 300 and 40), so some cells lie in no
  // area.
  for (int i = 0; i < 20000; ++i) {
    const bool atEnd = i % 2 == 0;
    const long row = atEnd ? near(kMaxRows, 350) : near(350, 349);
    const long column = atEnd ? near(kMaxColumns, 50) : near(50, 49);
    // ASSERT stops at the first disagreement and prints its cell.
    ASSERT_EQ(areas.Find(row, column), FirstHolding(added, row, column)) << row << "," << column;
  }
}

}  // namespace
}  // namespace excelsim
