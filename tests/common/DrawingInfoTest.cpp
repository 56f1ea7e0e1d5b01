#include "common/DrawingInfo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "common/Utf16Text.h"

namespace {

std::wstring ColourLine(int count) {
  std::wstring line = std::wstring(kDrawingInfoColorTag) + L"|";
  for (int i = 0; i < count; ++i) line += std::to_wstring(i == 0 ? 16777215 : i) + L"|";
  return line + L"\n";
}

std::wstring LevelLine(const std::wstring& items) {
  return std::wstring(kDrawingInfoLevelTag) + L"|" + items + L"\n";
}

// The text with its first colour number replaced.
std::wstring WithFirstColour(std::wstring text, const std::wstring& colour) {
  const std::wstring white = L"|16777215|";
  return text.replace(text.find(white) + 1, white.size() - 2, colour);
}

TEST(DrawingInfoTest, ParsesLevelsTheActiveMarkAndColours) {
  DrawingInfo info;
  ASSERT_TRUE(ParseDrawingInfo(LevelLine(L"Default|*Text|") + ColourLine(256), info));
  EXPECT_EQ(info.levels, (std::vector<std::wstring>{L"Default", L"Text"}));
  EXPECT_EQ(info.activeLevel, 1);
  ASSERT_EQ(info.colors.size(), 256u);
  EXPECT_EQ(info.colors[0], 16777215u);
  EXPECT_EQ(info.colors[255], 255u);
}

TEST(DrawingInfoTest, AModelWithoutLevelsGivesAnEmptyList) {
  DrawingInfo info;
  ASSERT_TRUE(ParseDrawingInfo(LevelLine(L"") + ColourLine(256), info));
  EXPECT_TRUE(info.levels.empty());
  EXPECT_EQ(info.activeLevel, -1);
}

TEST(DrawingInfoTest, TextThatDoesNotParseLeavesTheInfoAsItWas) {
  const std::wstring good = LevelLine(L"Default|") + ColourLine(256);
  const struct {
    const char* what;
    std::wstring text;
  } cases[] = {
      {"empty", L""},
      {"no colour line", LevelLine(L"Default|")},
      {"colour line without its line feed", LevelLine(L"Default|") + ColourLine(256).substr(0, 50)},
      {"255 colours", LevelLine(L"Default|") + ColourLine(255)},
      {"257 colours", LevelLine(L"Default|") + ColourLine(257)},
      {"lines swapped", ColourLine(256) + LevelLine(L"Default|")},
      {"level name without its bar", LevelLine(L"Default") + ColourLine(256)},
      {"colour not a number", WithFirstColour(good, L"white")},
      {"colour above 24 bits", WithFirstColour(good, L"16777216")},
      {"negative colour", WithFirstColour(good, L"-1")},
  };
  for (const auto& c : cases) {
    DrawingInfo info;
    info.levels = {L"kept"};
    EXPECT_FALSE(ParseDrawingInfo(c.text, info)) << c.what;
    EXPECT_EQ(info.levels, std::vector<std::wstring>{L"kept"}) << c.what;
  }
}

// A mapping made by someone else may hold no terminating NUL: the reader stops at its end.
TEST(DrawingInfoTest, AMappingWithoutTerminatorIsReadToItsEndOnly) {
  constexpr size_t kPage = 4096;
  // A long level name pads the text to fill the mapping's whole page with no NUL left.
  const size_t padding = kPage / 2 - Utf16Length(LevelLine(L"|") + ColourLine(256));
  const std::wstring filled = LevelLine(std::wstring(padding, L'x') + L"|") + ColourLine(256);
  ASSERT_EQ(2 * Utf16Length(filled), kPage);
  const struct {
    const char* what;
    std::wstring text;
    bool parses;
  } cases[] = {
      {"a whole text filling the mapping", filled, true},
      {"a text cut by the mapping's end", filled.substr(0, filled.size() - 3) + L"777", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE mapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kPage, kDrawingInfoMappingName);
    ASSERT_NE(mapping, nullptr);
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
    const std::vector<BYTE> bytes = ToUtf16LeBytes(c.text);
    ASSERT_EQ(bytes.size(), kPage);
    std::memcpy(view, bytes.data(), bytes.size());
    DrawingInfo info;
    EXPECT_EQ(ReadDrawingInfo(info), c.parses);
    if (c.parses) {
      EXPECT_EQ(info.levels, std::vector<std::wstring>{std::wstring(padding, L'x')});
    }
    UnmapViewOfFile(view);
    CloseHandle(mapping);
  }
}

}  // namespace
