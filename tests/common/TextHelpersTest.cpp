/*
 * Checks the wide-string text helpers: which characters count as white space and how the trims
 * drop them from either end, and how the no-case comparison and upper-casing treat letters of
 * several scripts.
 */
#include <gtest/gtest.h>

#include "common/NoCase.h"
#include "common/WhiteSpace.h"

namespace {

TEST(WhiteSpaceTest, TrimsThePinnedSetOnly) {
  const std::wstring spaces = L" \t\n\v\f\r\x85\xA0\x1680\x2000\x200A\x200B\x2028\x2029\x202F\x205F\x3000";
  for (wchar_t c : spaces) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_TRUE(IsWhiteSpace(c));
    // Two copies of the character after a letter check that trimming removes a run of it, not just
    // one.
    EXPECT_EQ(TrimRight(std::wstring(L"a") + c + c), L"a");
  }
  // The escape ends at the first character that is not a hex digit, so a plain letter and a digit
  // are checked too.
  for (wchar_t c : std::wstring(L"\x01\x1C\x200C\xFEFFx0")) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_FALSE(IsWhiteSpace(c));
  }
  EXPECT_EQ(TrimRight(L"  a b \t"), L"  a b");
  EXPECT_EQ(TrimLeft(L"\r\n a b "), L"a b ");
  EXPECT_EQ(Trim(L" \xA0 a b \x3000"), L"a b");
  EXPECT_EQ(Trim(L" \t "), L"");
}

struct NoCaseCase {
  const wchar_t* a;
  const wchar_t* b;
  int sign;
};

TEST(NoCaseTest, ComparesLettersOfTheCommonScriptsWithoutCase) {
  const NoCaseCase cases[] = {
      {L"Arial", L"ARIAL", 0},
      {L"$ab$3", L"$AB$3", 0},
      {L"\xC9t\xE9", L"\xE9T\xC9", 0},  // Latin-1
      {L"\x141\xF3"
       L"d\x17A",
       L"\x142\xD3"
       L"D\x179",
       0},  // Latin Extended-A, both pairings
      {L"\x178", L"\xFF", 0},
      {L"\x3A3\x3B1", L"\x3C3\x391", 0},  // Greek
      {L"\x416\x401", L"\x436\x451", 0},  // Cyrillic
      {L"a", L"B", -1},
      {L"_", L"a", -1},  // capitals fold to small letters first
      {L"ab", L"AB c", -1},
      {L"b", L"A", 1},
      {L"\x138", L"\x139", -1},  // a letter without a partner keeps its place
  };
  for (const NoCaseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.a[0]));
    const int result = CompareNoCase(c.a, c.b);
    // Only the sign of the result is checked, folded to -1, 0 or 1.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
  }
  EXPECT_EQ(MakeUpper(L"$xfd$1 \xE9\x17E\x3C9\x44F"), L"$XFD$1 \xC9\x17D\x3A9\x42F");
}

}  // namespace
