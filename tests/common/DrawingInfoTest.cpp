/*
 * Tests the parser for the drawing-information text. The level line holds bar-separated names,
 * with a '*' marking the active one, and the colour line holds up to 256 numbers. ColourLine and
 * LevelLine build the lines from the tag constants. Most tests pass text straight to
 * ParseDrawingInfo. The last test writes the text into a named shared-memory mapping, which
 * ReadDrawingInfo opens by kDrawingInfoMappingName.
 */
#include "common/DrawingInfo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/NoCase.h"
#include "common/Utf16Text.h"

namespace {

std::wstring ColourLine(int count) {
  std::wstring line = std::wstring(kDrawingInfoColorTag) + L"|";
  // Entry 0 is 16777215 (all 24 bits set) and every later entry i is i itself, so ColourLine(256)
  // ends in 255, the value the tests check as the last colour.
  for (int i = 0; i < count; ++i) line += std::to_wstring(i == 0 ? 16777215 : i) + L"|";
  return line + L"\n";
}

std::wstring LevelLine(const std::wstring& items) {
  return std::wstring(kDrawingInfoLevelTag) + L"|" + items + L"\n";
}

TEST(DrawingInfoTest, ParsesLevelsTheActiveMarkAndColours) {
  const DrawingInfo info = ParseDrawingInfo(LevelLine(L"Default|*Text|") + ColourLine(256));
  EXPECT_EQ(info.levels, (std::vector<std::wstring>{L"Default", L"Text"}));
  // activeLevel indexes the list after the marks are stripped: "*Text" is second, so 1. With no
  // levels it is -1.
  EXPECT_EQ(info.activeLevel, 1);
  ASSERT_EQ(info.colors.size(), 256u);
  EXPECT_EQ(info.colors[0], 16777215u);
  EXPECT_EQ(info.colors[255], 255u);
}

TEST(DrawingInfoTest, AModelWithoutLevelsGivesAnEmptyList) {
  const DrawingInfo info = ParseDrawingInfo(LevelLine(L"") + ColourLine(256));
  EXPECT_TRUE(info.levels.empty());
  EXPECT_EQ(info.activeLevel, -1);
  EXPECT_EQ(info.colors.size(), 256u);
}

// Each line stands on its own: what one line gets wrong costs only its own list.
TEST(DrawingInfoTest, EachTaggedLineGivesItsOwnList) {
  // Copies the tags into std::wstring so that MakeUpper and + can build the case texts.
  const std::wstring levelTag = kDrawingInfoLevelTag;
  const std::wstring colourTag = kDrawingInfoColorTag;
  const struct {
    const char* what;
    std::wstring text;
    std::vector<std::wstring> levels;
    std::vector<std::uint32_t> firstColours;  // the first ones, 256 in all when not empty
  } cases[] = {
      {"empty", L"", {}, {}},
      {"no colour line", LevelLine(L"Default|"), {L"Default"}, {}},
      {"no level line", ColourLine(3), {}, {16777215, 1, 2}},
      {"lines swapped", ColourLine(2) + LevelLine(L"Default|"), {L"Default"}, {16777215, 1}},
      {"tags in other letter case",
       MakeUpper(levelTag) + L"|A|\n" + MakeUpper(colourTag) + L"|5|\n",
       {L"A"},
       {5}},
      {"a later line replaces an earlier one", LevelLine(L"Old|") + LevelLine(L"New|"), {L"New"}, {}},
      {"a level name holding a line feed",
       LevelLine(L"*Default|Line\nfeed|Text|") + ColourLine(2),
       {L"Default", L"Line"},
       {16777215, 1}},
      {"empty lines and items", L"\n\n" + LevelLine(L"||A||"), {L"A"}, {}},
      {"a last item without its bar", LevelLine(L"A|B"), {L"A", L"B"}, {}},
      {"a line of the tag alone", levelTag + L"\n", {}, {}},
      {"the character after the tag is dropped", levelTag + L"xA|\n", {L"A"}, {}},
      {"colours above 24 bits keep their low bits",
       colourTag + L"|16777216|33554687|-1|\n",
       {},
       {0, 255, 0xFFFFFF}},
      {"colours read by their leading digits", colourTag + L"|12px|white| 7|\n", {}, {12, 0, 7}},
  };
  // When firstColours is empty, the colour list must be empty too; otherwise only the leading
  // entries are compared. For example, 33554687 is 2*16777216 + 255, which keeps 255, and -1 keeps
  // all 24 low bits.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawingInfo info = ParseDrawingInfo(c.text);
    EXPECT_EQ(info.levels, c.levels);
    if (c.firstColours.empty()) {
      EXPECT_TRUE(info.colors.empty());
    } else {
      ASSERT_GE(info.colors.size(), c.firstColours.size());
      EXPECT_TRUE(std::equal(c.firstColours.begin(), c.firstColours.end(), info.colors.begin()));
    }
  }
}

TEST(DrawingInfoTest, ColoursAfterThe256thAreIgnored) {
  // The line holds 300 values, but only the first 256 are kept, so the last one is 255.
  const DrawingInfo info = ParseDrawingInfo(ColourLine(300));
  ASSERT_EQ(info.colors.size(), 256u);
  EXPECT_EQ(info.colors[255], 255u);
}

TEST(DrawingInfoTest, EveryLevelMarkedActiveLosesItsMarkAndTheFirstCounts) {
  // Both B and C lose their '*', and the first marked name, B at index 1, becomes the active one.
  const DrawingInfo info = ParseDrawingInfo(LevelLine(L"A|*B|*C|"));
  EXPECT_EQ(info.levels, (std::vector<std::wstring>{L"A", L"B", L"C"}));
  EXPECT_EQ(info.activeLevel, 1);
}

// A mapping made by someone else may hold no terminating NUL: the reader stops at its end.
TEST(DrawingInfoTest, AMappingWithoutTerminatorIsReadToItsEndOnly) {
  // kPage is counted in bytes; the text is UTF-16, so it fills the page at kPage/2 code units.
  constexpr size_t kPage = 4096;
  // A long level name pads the text to fill the mapping's whole page with no NUL left.
  const size_t padding = kPage / 2 - Utf16Length(LevelLine(L"|") + ColourLine(256));
  const std::wstring filled = LevelLine(std::wstring(padding, L'x') + L"|") + ColourLine(256);
  ASSERT_EQ(2 * Utf16Length(filled), kPage);
  // The second case drops the final "5|\n" and appends "777", so the last item runs to the page's
  // end as "25777", with no bar or line feed after it.
  const struct {
    const char* what;
    std::wstring text;
    std::uint32_t lastColour;
  } cases[] = {
      {"a whole text filling the mapping", filled, 255},
      {"a text cut by the mapping's end", filled.substr(0, filled.size() - 3) + L"777", 25777},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE mapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kPage, kDrawingInfoMappingName);
    ASSERT_NE(mapping, nullptr);
    // A size of 0 maps the whole 4096-byte mapping.
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
    const std::vector<BYTE> bytes = ToUtf16LeBytes(c.text);
    ASSERT_EQ(bytes.size(), kPage);
    // The copy fills every byte of the page, so no NUL follows the text.
    std::memcpy(view, bytes.data(), bytes.size());
    DrawingInfo info;
    ASSERT_TRUE(ReadDrawingInfo(info));
    EXPECT_EQ(info.levels, std::vector<std::wstring>{std::wstring(padding, L'x')});
    ASSERT_EQ(info.colors.size(), 256u);
    EXPECT_EQ(info.colors[255], c.lastColour);
    // Releases this case's view and handle before the next case creates the mapping again with new
    // text.
    UnmapViewOfFile(view);
    CloseHandle(mapping);
  }
}

}  // namespace
