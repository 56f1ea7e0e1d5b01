/*
 * Checks how character formatting becomes run keys. A CCharFont key joins the face, the size, the
 * bold, italic and underline flags as 0 or 1, the script, and the run's end, which is -1 when
 * unset. IsSameFormat compares the same fields but ignores the case of the face and the end, and
 * CopyFormat takes every field except the end. CellFontTest gives cell A1 one font per character
 * and reads the cell back: a uniform cell yields an empty CharRuns, while mixed characters yield
 * one key per span of same-format characters, each ending at that span's last character index,
 * with the keys joined by colons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExcelAreaFixture.h"
#include "addin/export/CCharFont.h"

namespace tessarine::test {
namespace {

using excelsim::CellValue;
using excelsim::Font;
using excelsim::TextRun;

// Flags are stored here as 0 or 1; the tests then write other non-zero values directly to show
// that these also read as 1.
CCharFont MakeRun(std::wstring face, int size, bool bold, bool italic, bool underline, int script) {
  CCharFont run;
  run.m_face = std::move(face);
  run.m_size = size;
  run.m_bold = bold ? 1 : 0;
  run.m_italic = italic ? 1 : 0;
  run.m_underline = underline ? 1 : 0;
  run.m_script = script;
  return run;
}

TEST(CCharFontTest, KeyDescribesTheRunAndItsLastCharacter) {
  CCharFont run = MakeRun(L"Arial", 10, true, false, true, 2);
  // Arial, size 10, bold, no italic, underlined, script 2, and -1 because m_end was never set.
  EXPECT_EQ(run.GetKey(), L"Arial|10|b1|i0|u1|s2|-1");
  run.m_end = 7;
  run.m_italic = 4;  // any non-zero flag reads as 1
  EXPECT_EQ(run.GetKey(), L"Arial|10|b1|i1|u1|s2|7");
}

TEST(CCharFontTest, SameFormatIgnoresFaceCaseAndEndButNothingElse) {
  const CCharFont base = MakeRun(L"Calibri", 11, true, false, false, 0);
  CCharFont sameButCase = MakeRun(L"CALIBRI", 11, true, false, false, 0);
  sameButCase.m_end = 9;
  // An end of 9 and a bold flag of 3 still match, because the end is ignored and the flags compare
  // by truth.
  sameButCase.m_bold = 3;
  EXPECT_TRUE(base.IsSameFormat(sameButCase));
  // Each entry changes exactly one of face, size, bold, italic, underline or script from the base.
  const std::vector<CCharFont> different{
      MakeRun(L"Arial", 11, true, false, false, 0),    MakeRun(L"Calibri", 12, true, false, false, 0),
      MakeRun(L"Calibri", 11, false, false, false, 0), MakeRun(L"Calibri", 11, true, true, false, 0),
      MakeRun(L"Calibri", 11, true, false, true, 0),   MakeRun(L"Calibri", 11, true, false, false, 1),
  };
  for (const CCharFont& other : different) {
    SCOPED_TRACE(other.GetKey());
    EXPECT_FALSE(base.IsSameFormat(other));
  }
}

TEST(CCharFontTest, CopyFormatKeepsTheEnd) {
  CCharFont run = MakeRun(L"Arial", 10, false, false, false, 0);
  run.m_end = 4;
  // Face Times, size 14, all three flags and script 1 are copied, while the end stays 4.
  run.CopyFormat(MakeRun(L"Times", 14, true, true, true, 1));
  EXPECT_EQ(run.GetKey(), L"Times|14|b1|i1|u1|s1|4");
}

class CellFontTest : public ExcelAreaFixture {
 protected:
  // A text cell at A1 whose characters take the fonts given, one font per character.
  void SetCharacters(const std::wstring& text, const std::vector<Font>& fonts) {
    m_sheet->SetValue(1, 1, CellValue::Text(text));
    std::vector<TextRun> runs;
    // Builds one single-character run per font, in order, so character i takes fonts[i].
    for (size_t i = 0; i < fonts.size(); ++i) runs.push_back({static_cast<long>(i), 1, fonts[i]});
    m_sheet->SetRuns(1, 1, runs);
  }
  CellTransferRecord ReadA1() {
    const auto records = ReadArea(L"A1");
    EXPECT_EQ(records.size(), 1u);
    // When the count is wrong, the EXPECT reports it; if no record came back, an empty record is
    // returned instead of indexing an empty vector.
    return records.empty() ? CellTransferRecord{} : records[0];
  }
  // A default Font reads back as Calibri size 11 with no flags, as the expected keys show.
  static Font Calibri() { return Font{}; }
};

TEST_F(CellFontTest, UniformCellSendsItsFontAndNoRuns) {
  excelsim::CellFormat format;
  format.font.name = L"Arial";
  format.font.size = 12;
  format.font.bold = true;
  format.font.italic = true;
  format.font.strikethrough = true;
  format.font.underline = excelsim::xlUnderlineStyleSingle;
  format.font.color = Rgb(0x336699);
  m_sheet->SetFormat(1, 1, format);
  m_sheet->SetValue(1, 1, CellValue::Text(L"plain"));
  const CellTransferRecord r = ReadA1();
  EXPECT_EQ(r.FontName, L"Arial");
  EXPECT_DOUBLE_EQ(r.FontSize, 12);
  EXPECT_EQ(r.Bold, 1);
  EXPECT_EQ(r.Italic, 1);
  EXPECT_EQ(r.Strikethrough, 1);
  EXPECT_EQ(r.Underline, excelsim::xlUnderlineStyleSingle);
  EXPECT_EQ(r.FontColor, 0x336699);
  // One font over the whole cell puts its values in the record's own fields and sends no run keys.
  EXPECT_EQ(r.CharRuns, L"");
}

TEST_F(CellFontTest, MixedCharactersGiveRunsAndTheFirstCharactersValues) {
  Font bold = Calibri(), subscript = Calibri(), superscript = Calibri(), small = Calibri(), large = Calibri();
  bold.bold = true;
  subscript.subscript = true;
  superscript.superscript = true;
  small.size = 10.5;
  large.size = 12;
  Font roundsDown = Calibri(), alsoRoundsDown = Calibri();
  roundsDown.size = 10.2;
  alsoRoundsDown.size = 10.4;
  Font upperCaseName = Calibri(), single = Calibri(), doubled = Calibri(), italic = Calibri();
  upperCaseName.name = L"CALIBRI";
  single.underline = excelsim::xlUnderlineStyleSingle;
  doubled.underline = excelsim::xlUnderlineStyleDouble;
  italic.italic = true;
  struct Case {
    const wchar_t* name;
    std::wstring text;
    std::vector<Font> fonts;
    std::wstring runs;
  };
  // Sizes are rounded before they are compared. In "two sizes", 10.5 becomes 11 and covers
  // characters 0 to 1, so its key ends at 1, and 12 ends at 2. In the next case, 10.2 and 10.4
  // both become 10 and merge into one run. Subscript is script 1 and superscript script 2, and
  // single and double underline both give u1.
  const std::vector<Case> cases{
      {L"bold then plain", L"ab", {bold, Calibri()}, L"Calibri|11|b1|i0|u0|s0|0:Calibri|11|b0|i0|u0|s0|1"},
      {L"subscript middle",
       L"H2O",
       {Calibri(), subscript, Calibri()},
       L"Calibri|11|b0|i0|u0|s0|0:Calibri|11|b0|i0|u0|s1|1:Calibri|11|b0|i0|u0|s0|2"},
      {L"two sizes", L"xxy", {small, small, large}, L"Calibri|11|b0|i0|u0|s0|1:Calibri|12|b0|i0|u0|s0|2"},
      {L"sizes that round alike make one run",
       L"xyz",
       {roundsDown, alsoRoundsDown, large},
       L"Calibri|10|b0|i0|u0|s0|1:Calibri|12|b0|i0|u0|s0|2"},
      {L"superscript after subscript",
       L"ab",
       {subscript, superscript},
       L"Calibri|11|b0|i0|u0|s1|0:Calibri|11|b0|i0|u0|s2|1"},
      {L"font names compare without case",
       L"abc",
       {Calibri(), upperCaseName, bold},
       L"Calibri|11|b0|i0|u0|s0|1:Calibri|11|b1|i0|u0|s0|2"},
      {L"underline styles all count as underlined",
       L"abc",
       {single, doubled, italic},
       L"Calibri|11|b0|i0|u1|s0|1:Calibri|11|b0|i1|u0|s0|2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TearDown and SetUp give each case a fresh sheet, so runs left by the previous case cannot
    // leak in.
    TearDown();
    SetUp();
    SetCharacters(c.text, c.fonts);
    const CellTransferRecord r = ReadA1();
    EXPECT_EQ(r.CharRuns, c.runs);
    // Even in the fifth case, whose first character is subscript, the record's Subscript stays 0
    // once runs are sent.
    EXPECT_EQ(r.Subscript, 0);
  }
}

TEST_F(CellFontTest, MixedPropertiesTakeTheFirstCharactersValues) {
  Font bold = Calibri(), small = Calibri(), large = Calibri();
  bold.bold = true;
  small.size = 10.5;
  large.size = 12;
  SetCharacters(L"ab", {bold, Calibri()});
  EXPECT_EQ(ReadA1().Bold, 1);
  TearDown();
  SetUp();
  SetCharacters(L"ab", {small, large});
  // The two sizes differ, and the record takes the first character's size of 10.5, read back as
  // 11.
  EXPECT_DOUBLE_EQ(ReadA1().FontSize, 11);
}

// Colour and strikethrough are not part of a run key, so these two characters give no runs, and
// the record takes the first character's colour 0x0000FF and its strikethrough.
TEST_F(CellFontTest, ColourAndStrikethroughAloneMakeNoRuns) {
  Font red = Calibri(), blue = Calibri();
  red.color = Rgb(0x0000FF);
  red.strikethrough = true;
  blue.color = Rgb(0xFF0000);
  SetCharacters(L"rb", {red, blue});
  const CellTransferRecord r = ReadA1();
  EXPECT_EQ(r.CharRuns, L"");
  EXPECT_EQ(r.FontColor, 0x0000FF);
  EXPECT_EQ(r.Strikethrough, 1);
}

}  // namespace
}  // namespace tessarine::test
