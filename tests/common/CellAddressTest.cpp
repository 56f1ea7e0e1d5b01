/*
 * Tests the cell-address helpers, which convert column numbers to letters and back, build absolute
 * "$column$row" addresses, and parse either the first absolute reference or the corner after a
 * colon. The kColumns table sits on each letter-count carry from A to XFD and is shared by the
 * letter, reader and round-trip tests. The out-of-range test reads the standin transcript to count
 * the messages MakeCellAddress shows. ExpectParses runs each parser on a table of cases and checks
 * its result and both outputs.
 */
#include "common/CellAddress.h"

#include <gtest/gtest.h>

#include <standin/Transcript.h>
#include <algorithm>
#include <cwchar>

#include "common/CUtiFunc.h"

namespace {

struct ColumnCase {
  int column;
  const wchar_t* letters;
};

// The pairs sit on either side of each carry: 26 is Z and 27 is AA, 702 is ZZ and 703 is AAA.
// 16384 (XFD) is the highest column accepted, since 16385 gives an empty string.
const ColumnCase kColumns[] = {{1, L"A"},    {26, L"Z"},    {27, L"AA"},   {52, L"AZ"},   {53, L"BA"},
                               {702, L"ZZ"}, {703, L"AAA"}, {728, L"AAZ"}, {729, L"ABA"}, {16384, L"XFD"}};

TEST(CellAddressTest, ColumnLettersRunFromAToXfd) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(CUtiFunc::ColumnLetters(c.column), c.letters);
  }
  EXPECT_EQ(CUtiFunc::ColumnLetters(0), L"");
  EXPECT_EQ(CUtiFunc::ColumnLetters(16385), L"");
}

TEST(CellAddressTest, ColumnLettersAreReadUpToXfdAndStopAtTheFirstOtherCharacter) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.column);
    // Appending "$7" checks that reading stops at the first character that is not a letter,
    // leaving pos just past the letters.
    const std::wstring text = std::wstring(c.letters) + L"$7";
    size_t pos = 0;
    EXPECT_EQ(ReadColumnLetters(text, pos), c.column);
    EXPECT_EQ(pos, std::wcslen(c.letters));
  }
  // Not a column: nothing to read, lower case, a fourth letter, past XFD. The position stays.
  for (const wchar_t* text : {L"", L"$A", L"a1", L"ABCD1", L"XFE1", L"ZZZ"}) {
    SCOPED_TRACE(text);
    size_t pos = 0;
    EXPECT_EQ(ReadColumnLetters(text, pos), 0);
    EXPECT_EQ(pos, 0u);
  }
  size_t pos = 2;
  // Reading starts after "=$". "AB" gives 1*26 + 2 = 28, and pos moves from 2 to 4, just before
  // "12".
  EXPECT_EQ(ReadColumnLetters(L"=$AB12", pos), 28);
  EXPECT_EQ(pos, 4u);
}

TEST(CellAddressTest, MakeAndParseRoundTripEveryColumnForm) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.column);
    const std::wstring address = MakeCellAddress(12, c.column);
    EXPECT_EQ(address, std::wstring(L"$") + c.letters + L"$12");
    int row = 0;
    int column = 0;
    EXPECT_EQ(ParseCellAddress(address, row, column), 1);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(column, c.column);
  }
  EXPECT_EQ(MakeCellAddress(3, 2), L"$B$3");
  EXPECT_EQ(MakeCellAddress(1048576, 16384), L"$XFD$1048576");
}

TEST(CellAddressTest, MakeRefusesRowsAndColumnsOutOfRange) {
  // Clears the transcript so that only these calls are counted: each of the two refused calls
  // shows the message once.
  standin::TranscriptClear();
  EXPECT_EQ(MakeCellAddress(0, 1), L"");
  EXPECT_EQ(MakeCellAddress(1, -3), L"");
  const auto lines = standin::TranscriptLines();
  const auto shown = std::count_if(lines.begin(), lines.end(), [](const std::wstring& line) {
    return line.find(L"The row index and column index should be a positive number.") != std::wstring::npos;
  });
  EXPECT_EQ(shown, 2);
  // Clears the transcript again; a column past XFD must also give an empty address, and its
  // message is not counted.
  standin::TranscriptClear();
  EXPECT_EQ(MakeCellAddress(1, 16385), L"");
}

struct ParseCase {
  const wchar_t* text;
  int result;
  int row;
  int column;
};

void ExpectParses(int (*parse)(const std::wstring&, int&, int&), const ParseCase& c) {
  SCOPED_TRACE(testing::Message() << c.text);
  // Both outputs start at -1 so a case can show which ones the parser left untouched. For example,
  // "$5:$7" sets the row to 5 but leaves the column at -1.
  int row = -1;
  int column = -1;
  EXPECT_EQ(parse(c.text, row, column), c.result);
  EXPECT_EQ(row, c.row);
  EXPECT_EQ(column, c.column);
}

TEST(CellAddressTest, ParseCellAddressReadsTheFirstAbsoluteReference) {
  const ParseCase cases[] = {
      {L"$AB$12", 1, 12, 28},  {L"$A$1:$C$5", 1, 1, 1}, {L"Sheet1!$XFD$7", 1, 7, 16384},
      {L"$5:$7", 0, 5, -1},  // a whole row sets the row only
      {L"", 0, -1, -1},        {L"B3", 0, -1, -1},      {L"$b$3", 0, -1, -1},  // lower case is not read here
      {L"$XFE$1", 0, -1, -1},                                                  // beyond the last column
      {L"$ABCD$1", 0, -1, -1},                                                 // four letters
      {L"$A3", 0, -1, -1},                                                     // no second dollar sign
      {L"$A$", 0, -1, -1},                                                     // no row
      {L"$-$1", 0, -1, -1},
  };
  for (const ParseCase& c : cases) ExpectParses(ParseCellAddress, c);
}

TEST(CellAddressTest, ParseRangeEndReadsTheCornerAfterTheColon) {
  const ParseCase cases[] = {
      {L"$A$1:$C$5", 1, 5, 3}, {L"$A$1:$AAA$10", 1, 10, 703}, {L"A1:C5", 0, -1, -1}, {L"$A$1", 0, -1, -1},
      {L"", 0, -1, -1},        {L"$1:$7", 0, 7, -1},
  };
  for (const ParseCase& c : cases) ExpectParses(ParseRangeEnd, c);
}

TEST(CellAddressTest, ParseCellAddressNoCaseAcceptsOnlyTheCellForm) {
  // Unlike ParseCellAddress, this parser reads lower-case letters ("ab" gives 28) but refuses the
  // whole-row form, setting neither output.
  const ParseCase cases[] = {
      {L"$ab$3", 1, 3, 28},  {L"$xfd$2", 1, 2, 16384}, {L"$Zz$9", 1, 9, 702},
      {L"$5:$7", 0, -1, -1}, {L"ab3", 0, -1, -1},
  };
  for (const ParseCase& c : cases) ExpectParses(ParseCellAddressNoCase, c);
}

}  // namespace
