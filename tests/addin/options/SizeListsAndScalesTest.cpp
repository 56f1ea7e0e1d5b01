// The text form of the size lists and the table of scales the Scale page offers.

#include <gtest/gtest.h>

#include "addin/options/ScaleTable.h"
#include "common/SizeListText.h"

namespace {

// SplitSizeList drops every empty piece, both between two semicolons and after a trailing one, but
// keeps the spaces inside a piece: "1.5;2 ;" gives "1.5" and "2 ". JoinSizeList puts one semicolon
// between pieces, so an empty list joins to empty text.
TEST(SizeListsTest, ListsSkipEmptyPiecesAndJoinWithSemicolons) {
  EXPECT_EQ(SplitSizeList(L"5;;7"), (std::vector<std::wstring>{L"5", L"7"}));
  EXPECT_EQ(SplitSizeList(L";"), std::vector<std::wstring>{});
  EXPECT_EQ(SplitSizeList(L"1.5;2 ;"), (std::vector<std::wstring>{L"1.5", L"2 "}));
  EXPECT_EQ(JoinSizeList({L"8:1.8*", L"10:2.5*2"}), L"8:1.8*;10:2.5*2");
  EXPECT_EQ(JoinSizeList({}), L"");
}

// An entry splits at its first colon and then at the first asterisk after it, so "9:1:2*3*4" gives
// points "9", height "1:2" and width "3*4". An entry with no colon, or with nothing before the
// colon, does not parse. Formatting writes the asterisk even when the width is empty.
TEST(SizeListsTest, FontSizeEntriesSplitAtTheirColonAndAsterisk) {
  const struct {
    const wchar_t* text;
    bool parsed;
    const wchar_t* points;
    const wchar_t* height;
    const wchar_t* width;
  } cases[] = {{L"10:2.5*", true, L"10", L"2.5", L""}, {L"10:2.5*2", true, L"10", L"2.5", L"2"},
               {L"8:1.8", true, L"8", L"1.8", L""},    {L"9:1:2*3*4", true, L"9", L"1:2", L"3*4"},
               {L":2.5*", false, L"", L"", L""},       {L"10", false, L"", L"", L""}};
  for (const auto& c : cases) {
    const auto entry = ParseFontSizeEntry(c.text);
    // ASSERT stops the test if an entry parses when it should not, or fails when it should parse,
    // so the fields below are read only from entries that parsed.
    ASSERT_EQ(entry.has_value(), c.parsed) << c.text;
    if (!entry) continue;
    EXPECT_EQ(entry->points, c.points);
    EXPECT_EQ(entry->height, c.height);
    EXPECT_EQ(entry->width, c.width);
  }
  EXPECT_EQ(FormatFontSizeEntry({L"10", L"2.5", L""}), L"10:2.5*");
}

// Each factor is the count of Excel points per master unit. Ratios give the second number over the
// first: "1:100" gives 100 and "100:1" gives 0.01. Imperial rows divide twelve inches by the drawn
// length: 1/4" gives 12 / 0.25 = 48, and 1/128" gives 1536. Row 0, "Custom", carries factor 0.
TEST(ScaleTableTest, EntriesGiveExcelPointsPerMasterUnit) {
  const struct {
    std::size_t index;
    const wchar_t* name;
    double factor;
  } cases[] = {{0, L"Custom", 0},
               {1, L"1:1", 1},
               {11, L"1:100", 100},
               {16, L"100:1", 0.01},
               {17, L"1/128\" = 1'0\"", 1536},
               {24, L"1/4\" = 1'0\"", 48},
               {29, L"3\" = 1'0\"", 4},
               {31, L"1'0\" = 1'0\"", 1}};
  for (const auto& c : cases) {
    EXPECT_STREQ(ScaleTable[c.index].name, c.name);
    EXPECT_DOUBLE_EQ(ScaleTable[c.index].factor, c.factor);
  }
  // The row after the last scale, index 32, has an empty name.
  EXPECT_STREQ(ScaleTable[32].name, L"");
}

}  // namespace
