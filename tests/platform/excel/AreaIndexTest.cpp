// Areas of a sheet are found by cell through an index: the areas found are those a scan of every
// area finds, and for merges the first added of them.
#include <excelsim/AreaIndex.h>
#include <excelsim/Workbook.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace excelsim {
namespace {

// This is the reference answer. Ids are positions in `areas`, pushed in ascending order, so index
// results are sorted before being compared with it.
std::vector<std::uint32_t> ScanHolding(const std::vector<CellRange>& areas, long row, long column) {
  std::vector<std::uint32_t> ids;
  for (std::uint32_t i = 0; i < areas.size(); ++i)
    if (areas[i].Contains(row, column)) ids.push_back(i);
  return ids;
}

// The tests do not fix the order of Holding's results, so results are compared after sorting.
std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// MergeArea gives the first added merge that holds the cell, or else the cell alone as a one-cell
// range. For example, (8,6) lies outside every merge and comes back as {8,6,8,6}.
TEST(AreaIndex, TheMergeAreaIsTheFirstAddedThatHoldsTheCell) {
  const CellRange first{2, 2, 6, 4};        // B2:D6
  const CellRange corner{1, 1, 1, 1};       // A1
  const CellRange overlapping{4, 3, 8, 5};  // C4:E8, over part of B2:D6
  const CellRange lastRow{kMaxRows, 1, kMaxRows, kMaxColumns};
  const CellRange lastColumn{1, kMaxColumns, 1, kMaxColumns};
  // Its first row 10 is past its last row 9, so (9,3) is in no area and comes back as itself.
  const CellRange reversed{10, 4, 9, 3};   // holds no cell
  // The test expects a merge starting at row 0 not to cover (1,26).
  const CellRange offSheet{0, 26, 3, 26};  // from row 0
  Workbook book;
  Worksheet& sheet = book.AddSheet(L"Merges");
  for (const CellRange& area : {first, corner, overlapping, lastRow, lastColumn, reversed, offSheet})
    sheet.AddMerge(area);
  const struct {
    const char* name;
    long row, column;
    CellRange area;
  } cases[] = {
      {"top-left corner", 2, 2, first},
      {"bottom-right corner", 6, 4, first},
      {"overlap: the first added", 4, 3, first},
      {"only in the later area", 4, 5, overlapping},
      {"below the first, in the later", 7, 4, overlapping},
      {"bottom-right of the later", 8, 5, overlapping},
      {"just right of the later", 8, 6, {8, 6, 8, 6}},
      {"just above the first", 1, 2, {1, 2, 1, 2}},
      {"the first cell", 1, 1, corner},
      {"last row, first column", kMaxRows, 1, lastRow},
      {"last cell of the sheet", kMaxRows, kMaxColumns, lastRow},
      {"row above the last",
       kMaxRows - 1,
       kMaxColumns,
       {kMaxRows - 1, kMaxColumns, kMaxRows - 1, kMaxColumns}},
      {"last column, first row", 1, kMaxColumns, lastColumn},
      {"last column, second row", 2, kMaxColumns, {2, kMaxColumns, 2, kMaxColumns}},
      {"inside a reversed area", 9, 3, {9, 3, 9, 3}},
      {"inside an area from row 0", 1, 26, {1, 26, 1, 26}},
  };
  // SCOPED_TRACE labels a failing comparison with the case name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sheet.MergeArea(c.row, c.column), c.area);
  }
}

// A lookup before an area is added must not hide that area from later lookups. Cells off the
// sheet, at row 0 or one column past the last, hold nothing.
TEST(AreaIndex, AnAreaAddedAfterALookUpIsFound) {
  AreaIndex index = AreaIndex::All();
  index.Add({1, 1, 2, 2}, 0);
  EXPECT_TRUE(index.Holding(5, 5).empty());
  index.Add({5, 5, 6, 6}, 1);
  EXPECT_EQ(index.Holding(5, 5), std::vector<std::uint32_t>{1});
  EXPECT_EQ(index.Holding(2, 2), std::vector<std::uint32_t>{0});
  EXPECT_TRUE(index.Holding(0, 1).empty());
  EXPECT_TRUE(index.Holding(1, kMaxColumns + 1).empty());
}

// Two ranges of one conditional format holding a cell find it once.
TEST(AreaIndex, AnIdOfSeveralAreasIsFoundOnce) {
  // Id 7 is added three times over (5,5) but must still be found once. Id 3 spans row 5 across
  // columns 1–20, so (5,15) lies outside id 7's columns 1–10 and finds only 3.
  AreaIndex index = AreaIndex::All();
  index.Add({1, 1, 10, 10}, 7);
  index.Add({5, 5, 5, 5}, 7);
  index.Add({5, 5, 5, 5}, 7);
  index.Add({5, 1, 5, 20}, 3);
  EXPECT_EQ(Sorted(index.Holding(5, 5)), (std::vector<std::uint32_t>{3, 7}));
  EXPECT_EQ(Sorted(index.Holding(5, 15)), (std::vector<std::uint32_t>{3}));
}

// Areas of every size, overlapping or not, near the sheet's edges and far from them.
TEST(AreaIndex, LookUpsAgreeWithAScanOfEveryArea) {
  // The fixed seed makes a failing cell repeat on every run. `near` draws uniformly from [max(1,
  // edge−spread), edge]; for example, near(300, 299) gives rows 1–300.
  std::mt19937 random(29);
  auto near = [&](long edge, long spread) {
    return std::uniform_int_distribution<long>(std::max(1L, edge - spread), edge)(random);
  };
  std::vector<CellRange> added;
  AreaIndex all = AreaIndex::All(), first = AreaIndex::FirstOnly();
  // Every third area starts near the sheet's far corner. Every 50th area spans all rows and every
  // 70th spans all columns, and std::min clips the end to the sheet. A size of 0 gives a single
  // row or column.
  for (std::uint32_t i = 0; i < 2000; ++i) {
    const bool atEnd = i % 3 == 0;
    const long row = atEnd ? near(kMaxRows, 300) : near(300, 299);
    const long column = atEnd ? near(kMaxColumns, 40) : near(40, 39);
    const long rows = i % 50 == 0 ? kMaxRows : std::uniform_int_distribution<long>(0, 30)(random);
    const long columns = i % 70 == 0 ? kMaxColumns : std::uniform_int_distribution<long>(0, 6)(random);
    const CellRange area{row, column, std::min(kMaxRows, row + rows),
                         std::min(kMaxColumns, column + columns)};
    added.push_back(area);
    all.Add(area, i);
    first.Add(area, i);
  }
  // Probes reach 350 rows and 50 columns, wider than the areas' starts, so some cells lie in no
  // area and must find nothing.
  for (int i = 0; i < 20000; ++i) {
    const bool atEnd = i % 2 == 0;
    const long row = atEnd ? near(kMaxRows, 350) : near(350, 349);
    const long column = atEnd ? near(kMaxColumns, 50) : near(50, 49);
    const std::vector<std::uint32_t> expected = ScanHolding(added, row, column);
    ASSERT_EQ(Sorted(all.Holding(row, column)), expected) << row << "," << column;
    // FirstOnly may return more than one id, but its lowest must equal the scan's first, which is
    // the lowest id that holds the cell.
    const std::vector<std::uint32_t> found = first.Holding(row, column);
    ASSERT_EQ(found.empty(), expected.empty()) << row << "," << column;
    if (!found.empty()) {
      ASSERT_EQ(*std::min_element(found.begin(), found.end()), expected.front());
    }
  }
}

}  // namespace
}  // namespace excelsim
