#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <excelsim/NumberFormat.h>
#include <excelsim/NumberFormatReadings.h>
#include <excelsim/Workbook.h>
#include <excelsim/WorkbookDump.h>
#include <gtest/gtest.h>

namespace excelsim {
namespace {

class WorksheetTest : public ::testing::Test {
 protected:
  Workbook book;
  Worksheet& sheet = book.AddSheet(L"Data");
};

TEST_F(WorksheetTest, StandardColumnsOfCalibri11AreSixtyFourPixels) {
  EXPECT_EQ(book.MaxDigitWidth(), 7);
  EXPECT_EQ(sheet.ColumnPixels(1), 64);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(1), 48);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidthCharacters(1), 8.43);
  EXPECT_DOUBLE_EQ(sheet.RowHeight(1), 15);
}

struct WidthCase {
  double characters;
  long pixels;
};

class ColumnWidthCases : public WorksheetTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ColumnWidthCases, CharactersBecomeWholePixels) {
  sheet.SetColumnWidth(2, 2, GetParam().characters);
  EXPECT_EQ(sheet.ColumnPixels(2), GetParam().pixels);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(2), GetParam().pixels * 0.75);
  EXPECT_NEAR(sheet.ColumnWidthCharacters(2), GetParam().characters, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Widths, ColumnWidthCases,
                         ::testing::Values(WidthCase{8.43, 64}, WidthCase{10.71, 80}, WidthCase{1, 12},
                                           WidthCase{0.5, 6}, WidthCase{20, 145}, WidthCase{0, 0}));

TEST_F(WorksheetTest, GeometryAddsWidthsAndHeightsSkippingHiddenOnes) {
  sheet.SetColumnWidthPixels(2, 3, 100);
  sheet.SetColumnHidden(4, 4, true);
  sheet.SetRowHeight(2, 30);
  sheet.SetRowHidden(3, true);
  EXPECT_DOUBLE_EQ(sheet.ColumnLeft(2), 48);
  EXPECT_DOUBLE_EQ(sheet.ColumnLeft(4), 48 + 150);
  EXPECT_DOUBLE_EQ(sheet.ColumnLeft(5), 48 + 150);  // D is hidden
  EXPECT_DOUBLE_EQ(sheet.ColumnLeft(6), 48 + 150 + 48);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(4), 0);
  EXPECT_TRUE(sheet.ColumnHidden(4));
  EXPECT_DOUBLE_EQ(sheet.RowTop(3), 45);
  EXPECT_DOUBLE_EQ(sheet.RowTop(4), 45);
  EXPECT_TRUE(sheet.RowHidden(3));
  const CellRange area{1, 1, 4, 5};
  EXPECT_DOUBLE_EQ(sheet.Width(area), 48 + 150 + 0 + 48);
  EXPECT_DOUBLE_EQ(sheet.Height(area), 15 + 30 + 0 + 15);
  EXPECT_EQ(sheet.CellAtPoint(50, 20), (CellPosition{2, 2}));
}

TEST_F(WorksheetTest, RowTopsFollowLaterChanges) {
  EXPECT_DOUBLE_EQ(sheet.RowTop(10), 135);
  sheet.SetRowHeight(2, 30);
  EXPECT_DOUBLE_EQ(sheet.RowTop(10), 150);
  sheet.SetRowHidden(5, true);
  EXPECT_DOUBLE_EQ(sheet.RowTop(10), 135);
  sheet.SetStandardHeight(20);
  EXPECT_DOUBLE_EQ(sheet.RowTop(10), 20 * 7 + 30);
  EXPECT_DOUBLE_EQ(sheet.RowTop(2), 20);
  EXPECT_DOUBLE_EQ(sheet.RowTop(3), 50);
}

TEST_F(WorksheetTest, SettingPartOfAColumnSpanKeepsTheRest) {
  sheet.SetColumnWidthPixels(1, 10, 20);
  sheet.SetColumnHidden(5, 5, true);
  sheet.SetColumnWidthPixels(3, 3, 40);
  EXPECT_EQ(sheet.ColumnPixels(2), 20);
  EXPECT_EQ(sheet.ColumnPixels(3), 40);
  EXPECT_EQ(sheet.ColumnPixels(5), 0);
  EXPECT_EQ(sheet.ColumnPixels(6), 20);
  EXPECT_EQ(sheet.ColumnPixels(11), 64);
  EXPECT_DOUBLE_EQ(sheet.ColumnLeft(11), (20 * 8 + 40) * 0.75);
}

// Spans set over spans: one set over several earlier ones starts afresh, one set inside one keeps
// what that one had; widths are whole pixels, 64 the standard.
TEST_F(WorksheetTest, ColumnSpansSetOverEarlierOnes) {
  const struct {
    const char* name;
    void (*set)(Worksheet&);
    std::vector<long> pixels;  // columns 1 to 13
  } cases[] = {
      {"crossing several",
       [](Worksheet& s) {
         s.SetColumnWidthPixels(1, 10, 20);
         s.SetColumnWidthPixels(4, 6, 30);
         s.SetColumnWidthPixels(5, 12, 50);
         s.SetColumnHidden(2, 2, true);
       },
       {20, 0, 20, 30, 50, 50, 50, 50, 50, 50, 50, 50, 64}},
      {"inside a hidden span",
       [](Worksheet& s) {
         s.SetColumnHidden(3, 8, true);
         s.SetColumnWidthPixels(5, 5, 100);
       },
       {64, 64, 0, 0, 0, 0, 0, 0, 64, 64, 64, 64, 64}},
      {"the same span twice, then its ends",
       [](Worksheet& s) {
         s.SetColumnWidthPixels(2, 4, 10);
         s.SetColumnWidthPixels(2, 4, 12);
         s.SetColumnWidthPixels(2, 2, 1);
         s.SetColumnWidthPixels(4, 4, 3);
       },
       {64, 1, 12, 3, 64, 64, 64, 64, 64, 64, 64, 64, 64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workbook fresh;
    Worksheet& s = fresh.AddSheet(L"Spans");
    c.set(s);
    long left = 0;
    for (long column = 1; column <= 13; ++column) {
      EXPECT_EQ(s.ColumnPixels(column), c.pixels[column - 1]) << column;
      EXPECT_DOUBLE_EQ(s.ColumnLeft(column), left * 0.75) << column;
      left += c.pixels[column - 1];
    }
  }
}

TEST_F(WorksheetTest, TextAndTypeFollowTheNumberFormat) {
  CellFormat date;
  date.numberFormat = L"yyyy-mm-dd";
  sheet.SetValue(1, 1, CellValue::Number(45000));
  sheet.SetFormat(1, 1, date);
  sheet.SetColumnWidth(1, 1, 12);  // room for the date's ten characters
  sheet.SetValue(1, 2, CellValue::Number(0.5));
  sheet.SetValue(1, 3, CellValue::Text(L"abc"));
  sheet.SetValue(1, 4, CellValue::Boolean(true));
  sheet.SetValue(1, 5, CellValue::Error(CellError::Div0));
  EXPECT_EQ(sheet.Text(1, 1), L"2023-03-15");
  EXPECT_EQ(sheet.TypeOf(1, 1), ValueType::Date);
  EXPECT_EQ(sheet.Text(1, 2), L"0.5");
  EXPECT_EQ(sheet.TypeOf(1, 2), ValueType::Number);
  EXPECT_EQ(sheet.Text(1, 3), L"abc");
  EXPECT_EQ(sheet.TypeOf(1, 3), ValueType::Text);
  EXPECT_EQ(sheet.Text(1, 4), L"TRUE");
  EXPECT_EQ(sheet.TypeOf(1, 4), ValueType::Boolean);
  EXPECT_EQ(sheet.Text(1, 5), L"#DIV/0!");
  EXPECT_EQ(sheet.TypeOf(1, 5), ValueType::Error);
  EXPECT_EQ(sheet.Text(9, 9), L"");
  EXPECT_EQ(sheet.TypeOf(9, 9), ValueType::Empty);
}

// Excel narrows a "General" number to its column: =PI() shows 3.141593 in a column of standard
// width (8.43 characters of Calibri 11) and 3.141592654 where there is room.
TEST_F(WorksheetTest, GeneralNumbersAreNarrowedToTheirColumn) {
  struct Case {
    double value;
    double columnCharacters;  // 0: standard width
    std::wstring text;
  };
  std::vector<Case> const cases = {
      {M_PI, 0, L"3.141593"},      {-M_PI, 0, L"-3.14159"},      {1.0 / 3, 0, L"0.333333"},
      {123456789, 0, L"1.23E+08"}, {12345678, 0, L"12345678"},   {0.5, 0, L"0.5"},
      {M_PI, 20, L"3.141592654"},  {-M_PI, 20, L"-3.141592654"}, {123456, 2, L"##"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    long column = static_cast<long>(i) + 1;
    if (cases[i].columnCharacters > 0) sheet.SetColumnWidth(column, column, cases[i].columnCharacters);
    sheet.SetValue(1, column, CellValue::Number(cases[i].value));
    EXPECT_EQ(sheet.Text(1, column), cases[i].text) << "case " << i;
  }
  // A merge of two standard columns has room for every digit General shows.
  sheet.AddMerge({2, 1, 2, 2});
  sheet.SetValue(2, 1, CellValue::Number(M_PI));
  EXPECT_EQ(sheet.Text(2, 1), L"3.141592654");
}

// A number of any format too wide for its cell fills the cell with number signs. The text is
// measured whole, as Excel measures it: Calibri's published advances (2048 units to the em) summed
// at 11 points, 14.67 pixels to the em, then rounded once. Digits and "$" are 1038 units, "/" 791,
// "-" 627, ":" 548, "." 517, "," 511; a number sign takes its 7 whole pixels (1020 units). A
// standard column is 64 pixels, 59 inside its margins: eight number signs.
TEST_F(WorksheetTest, NumbersTooWideForTheirCellShowNumberSigns) {
  struct Case {
    double value;
    const wchar_t* code;
    double columnCharacters;  // 0: standard width
    std::wstring text;
  };
  std::vector<Case> const cases = {
      {45000, L"m/d/yyyy", 0, L"########"},              // 7 × 1038 + 2 × 791 units: 63.4, not 59
      {45000, L"yyyy-mm-dd", 0, L"########"},            // 8 × 1038 + 2 × 627: 68.5
      {123456.78, L"0.00", 0, L"########"},              // 8 × 1038 + 517: 63.2
      {1234.5, L"\\$#,##0.00", 0, L"$1,234.50"},         // 7 × 1038 + 511 + 517: 59.4, 59
      {12345.5, L"\\$#,##0.00", 0, L"########"},         // 8 × 1038 + 511 + 517: 66.8
      {0.75, L"hh:mm:ss", 0, L"18:00:00"},               // 6 × 1038 + 2 × 548: 52.5
      {1000.5, L"[h]:mm:ss", 0, L"########"},            // 9 × 1038 + 2 × 548: 74.8
      {12.5, L"0.00", 4, L"####"},                       // 4 × 1038 + 517: 33.4 in 33 - 5
      {-1, L"yyyy-mm-dd", 0, L"########"},               // no date before 1900
      {-1.2, L"[h]:mm:ss", 20, std::wstring(20, L'#')},  // nor a negative time: the cell fills
      {1234567.891, L"#,##0.00", 20, L"1,234,567.89"},   // 9 × 1038 + 3 × 511 + 517: 81.6 of 140
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    long column = static_cast<long>(i) + 1;
    if (cases[i].columnCharacters > 0) sheet.SetColumnWidth(column, column, cases[i].columnCharacters);
    CellFormat format;
    format.numberFormat = cases[i].code;
    sheet.SetFormat(1, column, format);
    sheet.SetValue(1, column, CellValue::Number(cases[i].value));
    EXPECT_EQ(sheet.Text(1, column), cases[i].text) << "case " << i;
  }
}

TEST_F(WorksheetTest, AWideNumberIsMeasuredInItsCellsFontAcrossItsMergeArea) {
  CellFormat grouped;
  grouped.numberFormat = L"#,##0.00";
  // "1,234,567.89": 81.6 pixels of Calibri 11, two standard columns 123 inside.
  sheet.SetFormat(1, 1, grouped);
  sheet.SetValue(1, 1, CellValue::Number(1234567.891));
  EXPECT_EQ(sheet.Text(1, 1), L"########");
  sheet.AddMerge({1, 1, 1, 2});
  EXPECT_EQ(sheet.Text(1, 1), L"1,234,567.89");
  // "123,456.78" is 66.8 pixels of Calibri 11; of Arial 8, 10.67 pixels to the em, digits 1139
  // units and "." and "," 569: 53.4 of 59.
  CellFormat small = grouped;
  small.font.name = L"Arial";
  small.font.size = 8;
  sheet.SetFormat(2, 1, small);
  sheet.SetValue(2, 1, CellValue::Number(123456.78));
  EXPECT_EQ(sheet.Text(2, 1), L"123,456.78");
  sheet.SetFormat(2, 2, grouped);
  sheet.SetValue(2, 2, CellValue::Number(123456.78));
  EXPECT_EQ(sheet.Text(2, 2), L"########");
  // Calibri 22, 29.33 pixels to the em: "12.50" is 66.9 pixels and "#" 14: four number signs fit
  // in 59.
  CellFormat large = grouped;
  large.font.size = 22;
  sheet.SetFormat(3, 1, large);
  sheet.SetValue(3, 1, CellValue::Number(12.5));
  EXPECT_EQ(sheet.Text(3, 1), L"####");
}

// A Chinese, Japanese or Korean face the workstation lacks measures its Latin letters with a CJK
// face, not with the face of other unknown fonts. SimSun's Latin letters are half an em: "Sunday,
// March 21, 2010", 22 characters at 11 points (14.67 pixels to the em), takes 161.3 pixels and
// fits a column of 175 pixels, 170 inside its margins. DejaVu Sans, which measures a font such as
// Tahoma, makes it 179.2 pixels, too wide: the cell fills with number signs, 14 of DejaVu Sans's
// 12 pixels (1676 units).
TEST_F(WorksheetTest, LatinTextInACjkFaceIsMeasuredWithACjkFace) {
  struct Case {
    const wchar_t* font;
    bool shown;
  };
  std::vector<Case> const cases = {
      {L"\u5b8b\u4f53", true},  // 宋体, SimSun's own name
      {L"SimSun", true},
      {L"simsun", true},
      {L"MS Gothic", true},
      {L"MS PGothic", true},
      {L"MS Mincho", true},
      {L"Meiryo", true},
      {L"Meiryo UI", true},
      {L"Microsoft YaHei", true},
      {L"SimHei", true},
      {L"Malgun Gothic", true},
      {L"Batang", true},
      {L"@MS Gothic", true},
      {L"\u5fae\u8f6f\u96c5\u9ed1", true},                     // 微软雅黑
      {L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af", true},  // ＭＳ Ｐゴシック
      {L"\ub9d1\uc740 \uace0\ub515", true},                    // 맑은 고딕
      {L"Tahoma", false},
      {L"Batangas", false},
      {L"MS Sans Serif", false},
  };
  sheet.SetColumnWidthPixels(1, 1, 175);
  for (size_t i = 0; i < cases.size(); ++i) {
    CellFormat format;
    format.numberFormat = L"dddd, mmmm dd, yyyy";
    format.font.name = cases[i].font;
    const long row = static_cast<long>(i) + 1;
    sheet.SetFormat(row, 1, format);
    sheet.SetValue(row, 1, CellValue::Number(40258));
    EXPECT_EQ(sheet.Text(row, 1), cases[i].shown ? L"Sunday, March 21, 2010" : std::wstring(14, L'#'))
        << "case " << i;
  }
}

TEST_F(WorksheetTest, AWideNumberThatShrinksOrTurnsKeepsItsDigits) {
  CellFormat shrinks;
  shrinks.numberFormat = L"0.00";
  shrinks.alignment.shrinkToFit = true;
  CellFormat turned;
  turned.numberFormat = L"0.00";
  turned.alignment.rotation = 90;
  sheet.SetFormat(1, 1, shrinks);
  sheet.SetFormat(1, 2, turned);
  sheet.SetValue(1, 1, CellValue::Number(1234567.8));
  sheet.SetValue(1, 2, CellValue::Number(1234567.8));
  EXPECT_EQ(sheet.Text(1, 1), L"1234567.80");
  EXPECT_EQ(sheet.Text(1, 2), L"1234567.80");
}

TEST_F(WorksheetTest, FormatsAreSharedAndCellsTakeTheirRowsFormat) {
  CellFormat bold;
  bold.font.bold = true;
  sheet.SetFormat(1, 1, bold);
  sheet.SetFormat(2, 2, bold);
  EXPECT_EQ(sheet.FindCell(1, 1)->formatIndex, sheet.FindCell(2, 2)->formatIndex);
  EXPECT_EQ(book.FormatCount(), 2u);
  sheet.SetRowFormat(5, sheet.FindCell(1, 1)->formatIndex);
  EXPECT_TRUE(sheet.FormatOf(5, 7).font.bold);
  sheet.SetValue(5, 7, CellValue::Number(1));
  EXPECT_TRUE(sheet.FormatOf(5, 7).font.bold);
  EXPECT_FALSE(sheet.FormatOf(6, 7).font.bold);
}

// A range is shown cell by cell: each number format code is read once for the workbook, however
// many cells show it, and formats that differ in something else share the reading.
TEST_F(WorksheetTest, ANumberFormatCodeIsReadOnceForAllTheCellsShowingIt) {
  CellFormat money, boldMoney, percent;
  money.numberFormat = boldMoney.numberFormat = L"\"$\"#,##0.00";
  boldMoney.font.bold = true;
  percent.numberFormat = L"0.0%";
  for (long row = 1; row <= 300; ++row) {
    for (long column = 1; column <= 3; ++column) sheet.SetValue(row, column, CellValue::Number(row));
    sheet.SetFormat(row, 1, money);
    sheet.SetFormat(row, 2, boldMoney);
    sheet.SetFormat(row, 3, percent);
  }
  const std::size_t before = NumberFormatCodesRead();
  for (long row = 1; row <= 300; ++row)
    for (long column = 1; column <= 3; ++column) {
      sheet.Text(row, column);
      sheet.TypeOf(row, column);
      sheet.NumberFormatOf(row, column)->IsCurrency();
    }
  EXPECT_EQ(NumberFormatCodesRead() - before, 2u);
  EXPECT_EQ(sheet.Text(300, 2), L"$300.00");
  EXPECT_EQ(sheet.Text(3, 3), L"300.0%");
}

// A file's formats replace the whole table: a cell shows the code of the format now in its place,
// not the one read for the format there before.
TEST_F(WorksheetTest, ACellShowsTheCodeOfTheFormatThatReplacedItsOwn) {
  CellFormat hundredths, tenths;
  hundredths.numberFormat = L"0.00";
  tenths.numberFormat = L"0.0";
  book.SetFormats({CellFormat{}, hundredths});
  sheet.SetValue(1, 1, CellValue::Number(2.5));
  sheet.CellAt(1, 1).formatIndex = 1;
  EXPECT_EQ(sheet.Text(1, 1), L"2.50");
  book.SetFormats({CellFormat{}, tenths});
  EXPECT_EQ(sheet.Text(1, 1), L"2.5");
}

// The readings kept hold codes of 1 Mi characters in all; past that, what was read is let go and
// read again when a format asks for it.
TEST(NumberFormatReadings, LongCodesAreKeptUpToTheirBound) {
  const auto code = [](wchar_t letter) { return L"0\"" + std::wstring(400000, letter) + L"\""; };
  NumberFormatReadings readings;
  const std::size_t start = NumberFormatCodesRead();
  const auto readsAfter = [&](std::size_t formatIndex, wchar_t letter) {
    readings.Of(formatIndex, code(letter));
    return NumberFormatCodesRead() - start;
  };
  EXPECT_EQ(readsAfter(1, L'a'), 1u);
  EXPECT_EQ(readsAfter(2, L'b'), 2u);
  EXPECT_EQ(readsAfter(1, L'a'), 2u) << "two codes of 400,002 characters are kept";
  EXPECT_EQ(readsAfter(3, L'c'), 3u);
  EXPECT_EQ(readsAfter(1, L'a'), 4u) << "a third one passes the bound";
}

TEST_F(WorksheetTest, CharacterRunsDefaultToTheCellFont) {
  sheet.SetValue(1, 1, CellValue::Text(L"H2O"));
  auto runs = sheet.CharacterRuns(1, 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].length, 3);
  Font sub;
  sub.subscript = true;
  sheet.SetRuns(1, 1, {{0, 1, Font{}}, {1, 1, sub}, {2, 1, Font{}}});
  runs = sheet.CharacterRuns(1, 1);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[1].font.subscript);
}

TEST(Cell, CharactersAreCountedInUtf16Units) {
  EXPECT_EQ(Utf16Length(L""), 0);
  EXPECT_EQ(Utf16Length(L"abc"), 3);
  EXPECT_EQ(Utf16Length(L"a\U0001F600b"), 4);  // a character outside the BMP takes two
}

TEST_F(WorksheetTest, CellsExistOnlyInsideTheSheet) {
  EXPECT_THROW(sheet.SetValue(0, 1, CellValue::Number(1)), std::out_of_range);
  EXPECT_THROW(sheet.SetValue(1, kMaxColumns + 1, CellValue::Number(1)), std::out_of_range);
  EXPECT_NO_THROW(sheet.SetValue(kMaxRows, kMaxColumns, CellValue::Number(1)));
  EXPECT_EQ(sheet.Cells().size(), 1u);
}

TEST_F(WorksheetTest, MergeAreaIsTheMergeOrTheCell) {
  sheet.AddMerge({2, 2, 3, 4});
  EXPECT_EQ(AbsoluteAddress(sheet.MergeArea(3, 3)), L"$B$2:$D$3");
  EXPECT_EQ(AbsoluteAddress(sheet.MergeArea(1, 1)), L"$A$1");
}

TEST_F(WorksheetTest, UsedRangeAndLastValue) {
  EXPECT_FALSE(sheet.UsedRange());
  EXPECT_FALSE(sheet.FindLastValue(true));
  sheet.SetValue(3, 2, CellValue::Number(1));
  sheet.SetValue(5, 1, CellValue::Number(1));
  sheet.SetValue(4, 6, CellValue::Text(L"x"));
  sheet.SetFormat(8, 8, CellFormat{});           // formatted, no value: used, never found
  sheet.SetFormula(2, 9, L"\"\"", CellValue{});  // a formula showing nothing is found
  EXPECT_EQ(AbsoluteAddress(*sheet.UsedRange()), L"$A$2:$I$8");
  EXPECT_EQ(*sheet.FindLastValue(true), (CellPosition{5, 1}));
  EXPECT_EQ(*sheet.FindLastValue(false), (CellPosition{2, 9}));
}

TEST_F(WorksheetTest, ConditionsComeInPriorityOrderForTheRangesTheyTouch) {
  ConditionalFormatting first{{{1, 1, 10, 1}}, {}};
  first.rules.push_back({xlCellValue, xlGreater, L"", {L"5"}, 2, false, std::nullopt});
  ConditionalFormatting second{{{1, 2, 10, 2}, {1, 1, 1, 1}}, {}};
  second.rules.push_back({xlExpression, 0, L"", {L"A1>0"}, 1, true, std::nullopt});
  sheet.AddConditionalFormatting(first);
  sheet.AddConditionalFormatting(second);
  auto forA1 = sheet.ConditionsFor({1, 1, 1, 1});
  ASSERT_EQ(forA1.size(), 2u);
  EXPECT_EQ(forA1[0].second->type, xlExpression);
  EXPECT_EQ(forA1[1].second->type, xlCellValue);
  EXPECT_EQ(sheet.ConditionsFor({5, 1, 5, 1}).size(), 1u);
  EXPECT_TRUE(sheet.ConditionsFor({5, 3, 5, 3}).empty());
  // A format two of whose ranges hold a cell applies its rules once; rules of one priority keep
  // the order of their formats.
  ConditionalFormatting third{{{3, 1, 4, 2}, {4, 2, 4, 2}}, {}};
  third.rules.push_back({xlExpression, 0, L"", {L"TRUE"}, 2, false, std::nullopt});
  sheet.AddConditionalFormatting(third);
  const auto& all = sheet.ConditionalFormattings();
  auto forB4 = sheet.ConditionsFor({4, 2, 4, 2});
  ASSERT_EQ(forB4.size(), 2u);
  EXPECT_EQ(forB4[0].first, &all[1]);
  EXPECT_EQ(forB4[1].first, &all[2]);
  auto forA4 = sheet.ConditionsFor({4, 1, 4, 1});
  ASSERT_EQ(forA4.size(), 2u);
  EXPECT_EQ(forA4[0].first, &all[0]);
  EXPECT_EQ(forA4[1].first, &all[2]);
  EXPECT_EQ(sheet.ConditionsFor({4, 1, 4, 2}).size(), 3u);
}

TEST_F(WorksheetTest, DumpGivesALinePerCellThenPerShape) {
  sheet.SetValue(1, 1, CellValue::Text(L"x"));
  Shape box;
  box.name = L"Box";
  sheet.AddShape(box);
  DumpTarget target;
  std::wstring error;
  ASSERT_TRUE(ResolveDumpTarget(book, L"'data'!A1:B2", target, error));
  bool cut = true;
  auto lines = DumpLines(target, kMaxDumpBytes, &cut);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_FALSE(cut);
  EXPECT_NE(lines[0].find("\"address\":\"$A$1\""), std::string::npos);
  EXPECT_NE(lines[0].find("\"text\":\"x\""), std::string::npos);
  EXPECT_NE(lines[3].find("\"address\":\"$B$2\""), std::string::npos);
  EXPECT_NE(lines[4].find("\"shape\":\"Box\""), std::string::npos);
  // Whole columns stop at the used range.
  ASSERT_TRUE(ResolveDumpTarget(book, L"A:B", target, error));
  EXPECT_EQ(DumpLines(target).size(), 3u);
  EXPECT_FALSE(ResolveDumpTarget(book, L"Other!A1", target, error));
  EXPECT_FALSE(ResolveDumpTarget(book, L"Data!A1:", target, error));
}

// The lines of a merge over the whole sheet weigh about a kilobyte each: what the dump writes is
// bounded, not how many cells it counts.
TEST_F(WorksheetTest, DumpOfAHugeMergeStopsAtItsBytes) {
  sheet.AddMerge({1, 1, kMaxRows, kMaxColumns});
  DumpTarget target;
  std::wstring error;
  ASSERT_TRUE(ResolveDumpTarget(book, L"", target, error));
  EXPECT_EQ(AbsoluteAddress(target.range), L"$A$1:$XFD$1048576");
  for (const size_t budget : {size_t{1}, size_t{20000}, size_t{300000}}) {
    size_t written = 0;
    bool cut = false;
    const auto lines = DumpLines(target, budget, &cut);
    for (const auto& line : lines) written += line.size() + 1;
    EXPECT_LE(written, budget);
    EXPECT_TRUE(cut);
    if (budget > 1) {
      EXPECT_GT(written + 2 * lines.front().size(), budget);
    }
  }
}

TEST(Workbook, SheetsAreFoundWithoutRegardToCase) {
  Workbook book;
  book.AddSheet(L"Budget");
  EXPECT_EQ(book.FindSheet(L"BUDGET"), &book.Sheet(0));
  EXPECT_EQ(book.FindSheet(L"Other"), nullptr);
  EXPECT_EQ(book.Name(), L"Book1");
  EXPECT_TRUE(book.Path().empty());
}

TEST(Workbook, DigitWidthFollowsTheStandardFont) {
  Workbook book;
  Font arial;
  arial.name = L"Arial";
  arial.size = 10;
  book.SetStandardFont(arial);
  EXPECT_EQ(book.MaxDigitWidth(), 7);
  arial.size = 20;
  book.SetStandardFont(arial);
  EXPECT_EQ(book.MaxDigitWidth(), 15);
}

TEST(CellFormat, OrientationUsesExcelsConstants) {
  Alignment a;
  EXPECT_EQ(a.Orientation(), xlHorizontal);
  a.rotation = 90;
  EXPECT_EQ(a.Orientation(), xlUpward);
  a.rotation = -90;
  EXPECT_EQ(a.Orientation(), xlDownward);
  a.rotation = 45;
  EXPECT_EQ(a.Orientation(), 45);
  a.verticalText = true;
  EXPECT_EQ(a.Orientation(), xlVertical);
}

TEST(CellFormat, BordersByItem) {
  Borders borders;
  borders.Item(xlEdgeTop).lineStyle = xlDouble;
  borders.Item(xlDiagonalUp).lineStyle = xlDash;
  EXPECT_EQ(borders.top.lineStyle, xlDouble);
  EXPECT_EQ(borders.diagonalUp.lineStyle, xlDash);
  const Borders& read = borders;
  EXPECT_EQ(read.Item(99).lineStyle, xlLineStyleNone);
  EXPECT_THROW(borders.Item(99), std::out_of_range);
}

}  // namespace
}  // namespace excelsim
