// Corpus ranges in other scripts placed through the real tessarine-sim, and their picture looked at
// as a person would: Hebrew read from the right, Japanese drawn with a face that has it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "scenarios/ScenarioRun.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::FileBytes;
using tessarine::test::Holds;
using tessarine::test::RunPlace;
using tessarine::test::ScenarioOutcome;
using tessarine::test::TextsOf;

std::string Corpus(const std::string& name) {
  return (tessarine::test::SharedDir() / "testdata" / "xlsx" / name).string();
}

ScenarioOutcome Place(const std::string& workbook, const std::string& range, const std::string& home) {
  ScenarioOutcome run = RunPlace("'" + Corpus(workbook) + "' '" + range + "'", home);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Tables().size(), 1u) << run.output;
  return run;
}

// The design file holds the Hebrew as it is read; the picture gives the viewer the word whole,
// to lay out from the right, not its letters one by one from the left.
TEST(TextPictureScenarioTest, HebrewIsDrawnFromTheRight) {
  TESSARINE_NEEDS_SHARED_DIR();
  const ScenarioOutcome run =
      Place("numfmt_accounting_hebrew__text_and_numbers.xlsx", "Sheet1!A1:C2", "hebrew");
  ASSERT_EQ(run.Tables().size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*run.Tables()[0]), L"\u05e9\u05dc\u05d5\u05dd"));
  const std::string svg = FileBytes(run.home / "out" / "drawing.svg");
  EXPECT_NE(svg.find("direction=\"rtl\" unicode-bidi=\"bidi-override\" xml:space=\"preserve\">"
                     "\u05e9\u05dc\u05d5\u05dd</text>"),
            std::string::npos)
      << svg;
}

// The Japanese characters are named with Noto Sans CJK JP and advance a full em each: 100 × 2048
// / 1467 hundredths of the font width, not the missing glyph's advance.
TEST(TextPictureScenarioTest, JapaneseIsDrawnWithAFaceThatHasIt) {
  TESSARINE_NEEDS_SHARED_DIR();
  const ScenarioOutcome run = Place("unicode_japanese__unicode_shift_jis.xlsx", "Sheet1!A1:A3", "japanese");
  const std::string svg = FileBytes(run.home / "out" / "drawing.svg");
  EXPECT_NE(svg.find("font-family=\"Carlito, DejaVu Sans, Noto Sans CJK JP, sans-serif\""), std::string::npos)
      << svg;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(svg, match,
                                std::regex("<text x=\"([0-9.]+)\">\u578b</text><text x=\"([0-9.]+)\">"
                                           "\u756a</text>")))
      << svg;
  EXPECT_NEAR(std::stod(match[2]) - std::stod(match[1]), 100 * 2048 / 1467.0, 0.01);
}

}  // namespace
