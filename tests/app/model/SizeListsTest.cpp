/*
 * Checks the size list readers: splitting a list at semicolons, splitting font size entries into
 * points, height and width, and reading a list of lengths as units of resolution.
 */
#include "SessionFixture.h"
#include "app/model/options/SizeLists.h"

#include <gtest/gtest.h>

namespace tessarine::test {
namespace {

TEST(SizeLists, EmptyEntriesDoNotCountAsPositions) {
  EXPECT_EQ(SplitSizeList(L"5;;7"), (std::vector<std::wstring>{L"5", L"7"}));
  EXPECT_TRUE(SplitSizeList(L"").empty());
  EXPECT_TRUE(SplitSizeList(L";;").empty());
}

TEST(SizeLists, FontSizeEntriesSplitAtColonAndAsterisk) {
  struct Case {
    const wchar_t* list;
    std::vector<std::vector<std::wstring>> expected;  // points, height, width
  } cases[] = {
      {L"10:2.5*", {{L"10", L"2.5", L""}}},
      {L"10:2.5", {{L"10", L"2.5", L""}}},
      {L"8:1*0.9;12:3*2", {{L"8", L"1", L"0.9"}, {L"12", L"3", L"2"}}},
      {L":2*1;9:1:6*2", {{L"9", L"1:6", L"2"}}},
      {L"no colon;;11:2*", {{L"11", L"2", L""}}},
  };
  // Only the first colon splits points from height, so "9:1:6*2" has height "1:6". An entry with
  // no colon, or with nothing before it, is dropped, and a missing width is empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list, c.list + wcslen(c.list)));
    const auto entries = ReadFontSizeEntries(c.list);
    ASSERT_EQ(entries.size(), c.expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].points, c.expected[i][0]);
      EXPECT_EQ(entries[i].height, c.expected[i][1]);
      EXPECT_EQ(entries[i].width, c.expected[i][2]);
    }
  }
}

class LengthLists : public MstnSession {};

TEST_F(LengthLists, LengthsAreMasterUnitsInUnitsOfResolution) {
  // 10000 units of resolution per master unit, 10 sub units per master unit in a new design file.
  const auto lengths = ReadLengthList(L"5;;7.5; 2 ");
  // 5 × 10000 gives 50000, 7.5 gives 75000, and " 2 " gives 20000 once its spaces are dropped. The
  // empty entry between them is skipped, leaving three lengths.
  ASSERT_EQ(lengths.size(), 3u);
  EXPECT_DOUBLE_EQ(lengths[0], 50000);
  EXPECT_DOUBLE_EQ(lengths[1], 75000);
  EXPECT_DOUBLE_EQ(lengths[2], 20000);
}

}  // namespace
}  // namespace tessarine::test
