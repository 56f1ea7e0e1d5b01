/*
 * Checks BuildCharRunList against a table of character formats, each case giving the exact string
 * it must return. The result has one entry per run of neighbouring characters whose formats
 * compare equal, and the entries are joined by colons. Each entry holds the name, the rounded
 * size, the bold, italic, underline and script flags, and the index of the run's last character.
 * Text in a single format, or no text at all, gives an empty string.
 */
#include "addin/export/CharRunList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds one character's format; the defaults give a plain font with no underline and no script
// shift.
CharFormat Font(const wchar_t* name, double size, bool bold = false, bool italic = false,
                int underline = xlUnderlineStyleNone, CharScript script = kScriptNone) {
  return CharFormat{name, size, bold, italic, underline, script};
}

std::vector<CharFormat> Repeat(const CharFormat& format, size_t count) {
  return std::vector<CharFormat>(count, format);
}

std::vector<CharFormat> Join(std::vector<CharFormat> a, const std::vector<CharFormat>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One table row: a trace label, the formats of each character in order, and the exact string
// expected back.
struct RunCase {
  const char* name;
  std::vector<CharFormat> characters;
  const wchar_t* expected;
};

TEST(CharRunListTest, DescribesRunsOfCharactersThatShareAFont) {
  // Worked examples: bold at 0 and 1 then plain at 2 and 3 gives entries ending at 1 and 3. Sizes
  // 10.2 and 10.4 both round to 10, so they share a run ending at 1. Names that differ only in
  // case share a run and keep the first spelling. Underline values 2 and -4119 both print u1.
  const RunCase cases[] = {
      {"one font throughout", Repeat(Font(L"Arial", 10), 5), L""},
      {"no characters", {}, L""},
      {"bold then plain", Join(Repeat(Font(L"Arial", 10, true), 2), Repeat(Font(L"Arial", 10), 2)),
       L"Arial|10|b1|i0|u0|s0|1:Arial|10|b0|i0|u0|s0|3"},
      {"two characters",
       {Font(L"Calibri", 11, true), Font(L"Calibri", 11)},
       L"Calibri|11|b1|i0|u0|s0|0:Calibri|11|b0|i0|u0|s0|1"},
      {"subscript in the middle",
       {Font(L"Arial", 10), Font(L"Arial", 10, false, false, xlUnderlineStyleNone, kScriptSubscript),
        Font(L"Arial", 10), Font(L"Arial", 10, false, false, xlUnderlineStyleNone, kScriptSuperscript)},
       L"Arial|10|b0|i0|u0|s0|0:Arial|10|b0|i0|u0|s1|1:Arial|10|b0|i0|u0|s0|2:Arial|10|b0|i0|u0|s2|3"},
      {"sizes round half up",
       {Font(L"Arial", 10.5), Font(L"Arial", 10.4)},
       L"Arial|11|b0|i0|u0|s0|0:Arial|10|b0|i0|u0|s0|1"},
      {"sizes that round alike make one run",
       {Font(L"Arial", 10.2), Font(L"Arial", 10.4), Font(L"Arial", 12)},
       L"Arial|10|b0|i0|u0|s0|1:Arial|12|b0|i0|u0|s0|2"},
      {"font names compare without case",
       {Font(L"Arial", 10), Font(L"ARIAL", 10), Font(L"Arial", 10, true)},
       L"Arial|10|b0|i0|u0|s0|1:Arial|10|b1|i0|u0|s0|2"},
      {"underline styles all count as underlined",
       {Font(L"Arial", 10, false, false, 2), Font(L"Arial", 10, false, false, -4119),
        Font(L"Arial", 10, false, true)},
       L"Arial|10|b0|i0|u1|s0|1:Arial|10|b0|i1|u0|s0|2"},
  };
  // SCOPED_TRACE names the failing case, since all cases share one assertion.
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildCharRunList(c.characters), c.expected);
  }
}

}  // namespace
