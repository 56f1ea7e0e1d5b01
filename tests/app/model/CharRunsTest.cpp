/*
 * Tests the parsers that split a cell's text into font runs. ParseCharFontRuns reads a
 * colon-separated list of name|size|b|i|u|s|end descriptions whose end positions count UTF-16
 * units, and ParseCharFontRun reads one such description. ParseRichTextRuns reads text in which
 * each run's description sits between U+0002 and U+0003, ahead of that run's own text. SetRunFont
 * picks a font number by name or through the setup's font map. The fixture installs its own
 * TessarineSetup before each test, so a test changes font options and the map by writing to
 * m_setup.
 */
#include "SessionFixture.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/table/CharRuns.h"

#include <Mstn/ActiveParams.h>

#include <cwchar>

namespace {

using tessarine::test::MstnSession;

class CharRuns : public MstnSession {
 protected:
  void SetUp() override {
    MstnSession::SetUp();
    SetCurrentSetup(&m_setup);
  }
  TessarineSetup m_setup;
};

// End positions are inclusive zero-based indexes: the first run ends at 2 and takes "abc", and the
// next starts at 3 and takes "def" up to 5. s2 sets superscript, and a run read from a list
// reports paragraph indent level -1.
TEST_F(CharRuns, RunListCoversConsecutiveSlicesOfTheText) {
  CCharMultiFont runs;
  ASSERT_EQ(ParseCharFontRuns(runs, L"Arial|10|b1|i0|u0|s0|2:Times New Roman|10|b0|i1|u1|s2|5", L"abcdef"),
            1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].m_text, L"abc");
  EXPECT_EQ(runs[0].m_endPosition, 2);
  EXPECT_EQ(runs[0].m_textParams.font, static_cast<std::uint32_t>(NumberOf(L"Arial", kFontKindTrueType)));
  EXPECT_TRUE(runs[0].m_textParams.exFlags.bold);
  EXPECT_FALSE(runs[0].m_textParams.flags.slant || runs[0].m_textParams.flags.underline ||
               runs[0].m_textParams.exFlags.superscript);
  EXPECT_EQ(runs[1].m_text, L"def");
  EXPECT_EQ(runs[1].m_textParams.font,
            static_cast<std::uint32_t>(NumberOf(L"Times New Roman", kFontKindTrueType)));
  EXPECT_TRUE(runs[1].m_textParams.flags.slant && runs[1].m_textParams.flags.underline &&
              runs[1].m_textParams.exFlags.superscript);
  EXPECT_FALSE(runs[1].m_textParams.exFlags.bold || runs[1].m_textParams.exFlags.subscript);
  EXPECT_EQ(runs[1].m_paragraphIndentLevel, -1);
}

TEST_F(CharRuns, PositionsCountUtf16UnitsAsExcelDoes) {
  // The emoji is one character here but two of Excel's, so the first run ends at position 2.
  CCharMultiFont runs;
  // Ends 2 and 4 count units: x is unit 0, the emoji units 1 and 2, y unit 3 and z unit 4.
  ASSERT_EQ(ParseCharFontRuns(runs, L"Arial|10|b1|i0|u0|s0|2:Arial|10|b0|i0|u0|s0|4", L"x\U0001F600yz"), 1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].m_text, L"x\U0001F600");
  EXPECT_EQ(runs[1].m_text, L"yz");
}

// The second run ends at 0, before its start at 2, so it is dropped. The third run still starts at
// 2, right after the first, and keeps its own subscript flag from s1.
TEST_F(CharRuns, RunEndingBeforeItsStartIsDroppedAndTheNextStartsWhereItWouldHave) {
  CCharMultiFont runs;
  ASSERT_EQ(ParseCharFontRuns(runs, L"Arial|10|b0|i0|u0|s0|1:Arial|10|b1|i0|u0|s0|0:Arial|10|b0|i0|u0|s1|3",
                              L"wxyz"),
            1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].m_text, L"wx");
  EXPECT_EQ(runs[1].m_text, L"yz");
  EXPECT_TRUE(runs[1].m_textParams.exFlags.subscript);
}

// The second run's end 99999999999 is stored as 2147483647 and takes "xyz", the rest of the text.
// The third run, although its end is valid, has nothing left and is not added.
TEST_F(CharRuns, AnEndBeyondTheLargestPositionTakesTheRestAndNothingFollowsIt) {
  CCharMultiFont runs;
  ASSERT_EQ(ParseCharFontRuns(runs,
                              L"Arial|10|b0|i0|u0|s0|0:Arial|10|b1|i0|u0|s0|99999999999:Arial|10|b0|i1|u0|s0|"
                              L"2147483647",
                              L"wxyz"),
            1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].m_text, L"w");
  EXPECT_EQ(runs[1].m_text, L"xyz");
  EXPECT_EQ(runs[1].m_endPosition, 2147483647);
}

// Each description is parsed as a run starting at position 1 of "abc"; a result of 0 means it was
// rejected. The -1 end fails because it lies before that start.
TEST_F(CharRuns, RunDescriptionsAreToleratedAsWritten) {
  struct Case {
    const wchar_t* description;
    int accepted;
    const wchar_t* text;
    bool bold;
  };
  const Case cases[] = {
      {L"Arial|10|B1|I0|U0|S0|1", 1, L"b", true},    // flags without regard to case
      {L"Arial||10|b1||i0|u0|s0|1", 1, L"b", true},  // empty pieces are skipped
      {L"Arial|10|b1|i0|u0|s0|9", 1, L"bc", true},   // an end past the text is cut there
      {L"Arial|10|b1|i0|u0|s0|-1", 0, L"", false},
      {L"Arial|10|b1|i0|u0|s0|99999999999", 1, L"bc", true},  // a huge end stops at the text's end
      {L"Arial|10|b1", 0, L"", false},                        // no end position: 0 is below the start 1
      {L"|10|b1|i0|u0|s0|3", 0, L"", false},                  // pieces move up: "3" is no end position
  };
  for (const auto& c : cases) {
    // The wide description is narrowed one character at a time for the trace label, which is
    // enough for these ASCII cases.
    SCOPED_TRACE(testing::Message() << std::string(c.description, c.description + wcslen(c.description)));
    CCharFont run;
    ASSERT_EQ(ParseCharFontRun(run, c.description, 1, L"abc"), c.accepted);
    if (c.accepted == 0) continue;
    EXPECT_EQ(run.m_text, c.text);
    EXPECT_EQ(run.m_textParams.exFlags.bold != 0, c.bold);
  }
}

// An empty list, an empty text and a null text each return 0 and add no run.
TEST_F(CharRuns, NoRunsForAnEmptyListOrText) {
  CCharMultiFont runs;
  EXPECT_EQ(ParseCharFontRuns(runs, L"", L"abc"), 0);
  EXPECT_EQ(ParseCharFontRuns(runs, L"Arial|10|b0|i0|u0|s0|0", L""), 0);
  EXPECT_EQ(ParseCharFontRuns(runs, L"Arial|10|b0|i0|u0|s0|0", nullptr), 0);
  EXPECT_TRUE(runs.empty());
}

// The first segment's h2 gives indent level 2, while the second has no level and gives -1. The
// third has empty markup, takes the active font and keeps only "Second". The final U+0002 with no
// U+0003 adds no run. Rich-text runs carry no end positions, so each is 0.
TEST_F(CharRuns, RichTextSegmentsBecomeRunsWithTheirOwnText) {
  const std::wstring markup =
      L"\u0002Arial|b0|i0|u0|h2\u0003\u2022\t\u0002Arial|b1|i0|u1\u0003First\r\n"
      L"\u0002\u0003Second\u0002no text mark";
  CCharMultiFont runs;
  ASSERT_EQ(ParseRichTextRuns(runs, markup), 1);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].m_text, L"\u2022\t");
  EXPECT_EQ(runs[0].m_paragraphIndentLevel, 2);
  EXPECT_EQ(runs[1].m_text, L"First\r\n");
  EXPECT_TRUE(runs[1].m_textParams.exFlags.bold && runs[1].m_textParams.flags.underline);
  EXPECT_EQ(runs[1].m_paragraphIndentLevel, -1);
  EXPECT_EQ(runs[2].m_text, L"Second");
  EXPECT_EQ(runs[2].m_textParams.font, static_cast<std::uint32_t>(GetActiveFontNumber()));
  for (const auto& run : runs) EXPECT_EQ(run.m_endPosition, 0);
}

TEST_F(CharRuns, OnlyTheSeparatorsThemselvesSplit) {
  // U+0E02, U+0102, U+013A and U+017C share their low byte with U+0002, ":" and "|".
  CCharMultiFont runs;
  ASSERT_EQ(ParseRichTextRuns(runs, L"\u0002Tahoma|b0|i0|u0\u0003\u0E02\u0102 text"), 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].m_text, L"\u0E02\u0102 text");

  CCharMultiFont listRuns;
  // The face name holding U+013A and U+017C is not cut at them, so the first run keeps its bold
  // flag and covers "xy".
  ASSERT_EQ(ParseCharFontRuns(listRuns, L"Ka\u013Aa\u017C|10|b1|i0|u0|s0|1:Arial|10|b0|i0|u0|s0|2", L"xyz"),
            1);
  ASSERT_EQ(listRuns.size(), 2u);
  EXPECT_EQ(listRuns[0].m_text, L"xy");
  EXPECT_TRUE(listRuns[0].m_textParams.exFlags.bold);
  EXPECT_EQ(listRuns[1].m_text, L"z");
}

TEST_F(CharRuns, TextWithoutMarkupGivesNoRuns) {
  CCharMultiFont runs;
  // Without a U+0002 start there are no runs, even when U+0003 appears; an empty text gives none
  // either.
  EXPECT_EQ(ParseRichTextRuns(runs, L"plain\u0003text"), 0);
  EXPECT_EQ(ParseRichTextRuns(runs, L""), 0);
  EXPECT_TRUE(runs.empty());
}

TEST_F(CharRuns, FontsTheDesignFileCannotUseFallBackToTheActiveFont) {
  // Verdana is made the active font first, so the fallback has a known number to compare against.
  Bentley::MstnPlatform::ActiveParams::SetValue(
      static_cast<Bentley::UInt32>(NumberOf(L"Verdana", kFontKindTrueType)),
      Bentley::MstnPlatform::ACTIVEPARAM_FONT);
  const auto active = static_cast<std::uint32_t>(GetActiveFontNumber());

  Bentley::DgnPlatform::TextParamWide params{};
  m_setup.UseFontOpt = 1;
  SetRunFont(params, L"No Such Font", false, false);
  EXPECT_EQ(params.font, active);
  SetRunFont(params, L"", false, false);
  EXPECT_EQ(params.font, active);

  // Through the font map: an unmapped pair, and a pair mapped to a number the file does not have.
  m_setup.UseFontOpt = 0;
  // An Arial entry added without a usable number and one set to 4000 both fall back. Once mapped
  // to Tahoma's number, the entry is used even when looked up as "arial", so the match ignores
  // case.
  AddFontToMap(m_setup.FontMap, L"Arial", true, false);
  SetRunFont(params, L"Arial", true, false);
  EXPECT_EQ(params.font, active);
  m_setup.FontMap.m_entries[0].m_msFontNumber = 4000;
  SetRunFont(params, L"Arial", true, false);
  EXPECT_EQ(params.font, active);
  m_setup.FontMap.m_entries[0].m_msFontNumber = NumberOf(L"Tahoma", kFontKindTrueType);
  SetRunFont(params, L"arial", true, false);
  EXPECT_EQ(params.font, static_cast<std::uint32_t>(NumberOf(L"Tahoma", kFontKindTrueType)));
}

}  // namespace
