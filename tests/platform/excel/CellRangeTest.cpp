/*
 * Checks excelsim's A1 addresses and ranges. ParseRange reads one range: it drops $, case and
 * surrounding spaces, puts the corners in order, accepts whole columns or rows, and rejects
 * anything off the sheet. ParseAreas reads comma lists with an optional leading = and a sheet
 * name. AbsoluteAddress, AreaAddress, AreasAddress and ColumnName write addresses back. CellRange
 * fields run first row, first column, last row, last column.
 */
#include <excelsim/CellRange.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace excelsim {
namespace {

// Sheet limits as Excel documents them: 1,048,576 rows by 16,384 columns (XFD).
constexpr long kRows = 1048576;
constexpr long kColumns = 16384;

// An empty `range` means the text must fail to parse.
struct RangeCase {
  const wchar_t* text;
  std::optional<CellRange> range;
};

class RangeTextCases : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTextCases, Parse) {
  EXPECT_EQ(ParseRange(GetParam().text), GetParam().range);
}

// "D9:B3" yields the same range as B3:D9. XFE1 and A1048577 are each one past the sheet's last
// column or row.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RangeTextCases,
    ::testing::Values(
        RangeCase{L"B3", CellRange{3, 2, 3, 2}}, RangeCase{L"$B$3:$D$9", CellRange{3, 2, 9, 4}},
        RangeCase{L"D9:B3", CellRange{3, 2, 9, 4}}, RangeCase{L" b3:d9 ", CellRange{3, 2, 9, 4}},
        RangeCase{L"A:C", CellRange{1, 1, kRows, 3}}, RangeCase{L"$2:$5", CellRange{2, 1, 5, kColumns}},
        RangeCase{L"XFD1048576", CellRange{kRows, kColumns, kRows, kColumns}},
        RangeCase{L"XFE1", std::nullopt}, RangeCase{L"A0", std::nullopt},
        // Row 0 on both sides is no row at all, not the whole columns A:B.
        RangeCase{L"A0:B0", std::nullopt}, RangeCase{L"A1048577", std::nullopt}, RangeCase{L"", std::nullopt},
        RangeCase{L"A1:", std::nullopt}, RangeCase{L"A1:B", std::nullopt}, RangeCase{L"1A", std::nullopt},
        RangeCase{L"$$3", std::nullopt}, RangeCase{L"A1:B2:C3", std::nullopt},
        // Only Latin letters name columns.
        RangeCase{L"\u00C91", std::nullopt}, RangeCase{L"\u0391\u0392\u03931", std::nullopt},
        // One range only: lists and sheet names are for ParseAreas.
        RangeCase{L"A1,B2", std::nullopt}, RangeCase{L"Sheet1!A1", std::nullopt}));

// Inside quotes a doubled quote stands for one quote. A space after a comma is accepted, but a
// space as the only separator ("A1 B2") is not. The sheet out-parameter may be left out.
TEST(CellRangeTest, AreasReadListsSheetNamesAndALeadingEquals) {
  std::wstring sheet;
  EXPECT_EQ(ParseAreas(L"='My ''own'' sheet'!$A$1:B2, D4", &sheet),
            (std::vector<CellRange>{{1, 1, 2, 2}, {4, 4, 4, 4}}));
  EXPECT_EQ(sheet, L"My 'own' sheet");
  EXPECT_EQ(ParseAreas(L"Sheet1!C:C", &sheet), (std::vector<CellRange>{{1, 3, kRows, 3}}));
  EXPECT_EQ(sheet, L"Sheet1");
  for (const wchar_t* bad : {L"!A1", L"A1,,B2", L"A1,", L"Sheet1!", L"=", L"A1 B2"})
    EXPECT_EQ(ParseAreas(bad), std::nullopt) << bad;
}

// A full-height range is written as columns ($B:$C) and a full-width one as rows. The whole sheet
// takes the row form. The first flag keeps $ on rows and the second on columns. Column names count
// from 1 with no zero: 27 is AA, 702 (26 + 676) is ZZ and 703 is AAA.
TEST(CellRangeTest, AddressesAsExcelWritesThem) {
  EXPECT_EQ(AbsoluteAddress({3, 2, 3, 2}), L"$B$3");
  EXPECT_EQ(AbsoluteAddress({3, 2, 4, 28}), L"$B$3:$AB$4");
  EXPECT_EQ(AbsoluteAddress({1, 1, kRows, 3}), L"$A$1:$C$1048576");

  EXPECT_EQ(AreaAddress({3, 2, 9, 4}), L"$B$3:$D$9");
  EXPECT_EQ(AreaAddress({3, 2, 9, 4}, false, false), L"B3:D9");
  EXPECT_EQ(AreaAddress({3, 2, 9, 4}, true, false), L"B$3:D$9");
  EXPECT_EQ(AreaAddress({1, 2, kRows, 3}), L"$B:$C");
  EXPECT_EQ(AreaAddress({2, 1, 4, kColumns}, false, false), L"2:4");
  EXPECT_EQ(AreaAddress({1, 1, kRows, kColumns}), L"$1:$1048576");
  EXPECT_EQ(AreasAddress({{1, 1, 1, 1}, {2, 3, 4, 5}}), L"$A$1,$C$2:$E$4");

  EXPECT_EQ(ColumnName(1), L"A");
  EXPECT_EQ(ColumnName(26), L"Z");
  EXPECT_EQ(ColumnName(27), L"AA");
  EXPECT_EQ(ColumnName(702), L"ZZ");
  EXPECT_EQ(ColumnName(703), L"AAA");
  EXPECT_EQ(ColumnName(kColumns), L"XFD");
}

// Rows and Columns count both ends: 9−3+1 is 7 and 4−2+1 is 3. Ranges sharing only the corner
// (9,4) still intersect.
TEST(CellRangeTest, ExtentAndOverlap) {
  const CellRange range{3, 2, 9, 4};
  EXPECT_EQ(range.Rows(), 7);
  EXPECT_EQ(range.Columns(), 3);
  EXPECT_FALSE(range.IsSingleCell());
  EXPECT_TRUE((CellRange{5, 5, 5, 5}.IsSingleCell()));
  EXPECT_TRUE(range.Contains(3, 2));
  EXPECT_TRUE(range.Contains(9, 4));
  EXPECT_FALSE(range.Contains(10, 4));
  EXPECT_FALSE(range.Contains(3, 1));
  EXPECT_TRUE(range.Intersects({9, 4, 12, 12}));
  EXPECT_FALSE(range.Intersects({10, 1, 12, 12}));
  EXPECT_FALSE(range.Intersects({1, 5, 12, 12}));
}

}  // namespace
}  // namespace excelsim
