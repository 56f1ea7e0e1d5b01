// Ranges in other scripts placed through the real tessarine-sim, and their picture looked at as a
// person would: Hebrew and Arabic read from the right, Japanese drawn with a face that has it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "scenarios/ScenarioRun.h"
#include "support/TestWorkbooks.h"

namespace {

using tessarine::test::FileBytes;
using tessarine::test::Holds;
using tessarine::test::RunPlace;
using tessarine::test::ScenarioOutcome;
using tessarine::test::TextsOf;

ScenarioOutcome Place(const std::string& workbook, const std::string& range, const std::string& home) {
  ScenarioOutcome run =
      RunPlace("'" + tessarine::test::TestWorkbook(workbook).string() + "' '" + range + "'", home);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Tables().size(), 1u) << run.output;
  return run;
}

const std::string kRightToLeft = "direction=\"rtl\" unicode-bidi=\"bidi-override\" xml:space=\"preserve\">";

// The design file holds the Hebrew and the Arabic as they are read; the picture gives the viewer
// each word whole, to lay out from the right and join its letters, not its letters one by one from
// the left.
TEST(TextPictureScenarioTest, HebrewIsDrawnFromTheRight) {
  const ScenarioOutcome run = Place("hebrew.xlsx", "Sheet1!A1:C4", "hebrew");
  ASSERT_EQ(run.Tables().size(), 1u);
  const std::string svg = FileBytes(run.home / "out" / "drawing.svg");
  struct Word {
    std::wstring stored;
    std::string shown;
  };
  for (const Word& word : {Word{L"\u05e9\u05dc\u05d5\u05dd", "\u05e9\u05dc\u05d5\u05dd"},
                           Word{L"\u05e2\u05d5\u05dc\u05dd", "\u05e2\u05d5\u05dc\u05dd"},
                           Word{L"\u0645\u0631\u062d\u0628\u0627", "\u0645\u0631\u062d\u0628\u0627"},
                           Word{L"\u0639\u0627\u0644\u0645", "\u0639\u0627\u0644\u0645"}}) {
    EXPECT_TRUE(Holds(TextsOf(*run.Tables()[0]), word.stored)) << word.shown;
    EXPECT_NE(svg.find(kRightToLeft + word.shown + "</text>"), std::string::npos) << word.shown << "\n"
                                                                                  << svg;
  }
}

// A cell that starts in Hebrew reads from the right throughout: "שלום 42" is seen as the number,
// left to right, then the word and its blank read from the right, the number's group placed
// further left than the word's.
TEST(TextPictureScenarioTest, HebrewWithANumberShowsTheNumberOnItsLeft) {
  const ScenarioOutcome run = Place("hebrew.xlsx", "Sheet1!A3:B3", "hebrew-number");
  ASSERT_EQ(run.Tables().size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*run.Tables()[0]), L"\u05e9\u05dc\u05d5\u05dd 42"));
  const std::string svg = FileBytes(run.home / "out" / "drawing.svg");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(svg, match,
                                std::regex("<g transform=\"matrix\\([^ ]+ [^ ]+ [^ ]+ [^ ]+ ([-0-9.]+) [^>]*>"
                                           "<text x=\"[0-9.]+\">4</text><text x=\"[0-9.]+\">2</text></g>\n"
                                           "<g transform=\"matrix\\([^ ]+ [^ ]+ [^ ]+ [^ ]+ ([-0-9.]+) [^>]*>"
                                           "<text [^>]*" +
                                           kRightToLeft + "\u05e9\u05dc\u05d5\u05dd </text>")))
      << svg;
  EXPECT_LT(std::stod(match[1]), std::stod(match[2]));
}

// The Japanese characters, kanji and kana, are named with Noto Sans CJK JP and advance a full em
// each: 100 × 2048 / 1467 hundredths of the font width, not the missing glyph's advance.
TEST(TextPictureScenarioTest, JapaneseIsDrawnWithAFaceThatHasIt) {
  const ScenarioOutcome run = Place("japanese.xlsx", "Sheet1!A1:B3", "japanese");
  const std::string svg = FileBytes(run.home / "out" / "drawing.svg");
  EXPECT_NE(svg.find("font-family=\"Carlito, DejaVu Sans, Noto Sans CJK JP, sans-serif\""), std::string::npos)
      << svg;
  struct Pair {
    std::string first, second;
  };
  for (const Pair& pair : {Pair{"\u578b", "\u756a"}, Pair{"\u30e9", "\u30f3"}}) {
    std::smatch match;
    ASSERT_TRUE(std::regex_search(svg, match,
                                  std::regex("<text x=\"([0-9.]+)\">" + pair.first +
                                             "</text><text x=\"([0-9.]+)\">" + pair.second + "</text>")))
        << pair.first << pair.second << "\n"
        << svg;
    EXPECT_NEAR(std::stod(match[2]) - std::stod(match[1]), 100 * 2048 / 1467.0, 0.01)
        << pair.first << pair.second;
  }
}

// A date in SimSun, which the workstation lacks, is measured with a CJK face's half-width Latin
// letters, as Windows measures SimSun's: "Sunday, March 21, 2010" fits its column of 175 pixels,
// where DejaVu Sans makes it 179 pixels wide and the cell would show number signs.
TEST(TextPictureScenarioTest, LatinTextInACjkFaceShowsInItsColumn) {
  const ScenarioOutcome run = Place("simsun-date.xlsx", "Sheet1!A1", "simsun-date");
  ASSERT_EQ(run.Tables().size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*run.Tables()[0]), L"Sunday, March 21, 2010"));
}

// The top row's kanji stand inside the picture: from each Japanese text's baseline, Noto Sans CJK
// JP's ascent (1160 of its 1000 units) and descent (288) at the group's em lie within the picture.
TEST(TextPictureScenarioTest, JapaneseTextIsWhollyInThePicture) {
  const ScenarioOutcome run = Place("japanese.xlsx", "Sheet1!A1:B3", "japanese-extent");
  const std::string svg = FileBytes(run.home / "out" / "drawing.svg");
  std::smatch size;
  ASSERT_TRUE(std::regex_search(svg, size, std::regex("<svg [^>]*height=\"([0-9.]+)\"")));
  const double height = std::stod(size[1]);
  const std::regex group(
      "<g transform=\"matrix\\([^ ]+ [^ ]+ [^ ]+ ([-0-9.]+) [^ ]+ ([-0-9.]+)\\)\" font-family=\"[^\"]*Noto "
      "Sans "
      "CJK JP[^\"]*\" font-size=\"([0-9.]+)\"");
  int groups = 0;
  for (auto at = std::sregex_iterator(svg.begin(), svg.end(), group); at != std::sregex_iterator(); ++at) {
    const double em = std::stod((*at)[1]) * std::stod((*at)[3]);
    const double baseline = std::stod((*at)[2]);
    EXPECT_GE(baseline - 1.160 * em, 0) << (*at)[0];
    EXPECT_LE(baseline + 0.288 * em, height) << (*at)[0];
    ++groups;
  }
  EXPECT_GT(groups, 0) << svg;
}

}  // namespace
