/*
 * Tests how conditional formats become cell records. Three helpers are tested directly:
 * ParseAbsoluteCellRef reads a $column$row address, TranslateReference moves one relative
 * reference from a rule's reference cell onto a given cell, and TranslateFormulaReferences does
 * this for each token of a formula. The reference cell for a formula is the top-left cell of its
 * applies-to areas. The fixture tests build rules on a worksheet, read an area through
 * ExcelAreaFixture, and compare the fill, font and border fields that show which rule won. Table
 * tests run TearDown and SetUp for each case to start from a new book.
 */
#include "addin/export/ConditionalFormats.h"

#include <gtest/gtest.h>
#include <standin/Transcript.h>

#include <algorithm>

#include <string>
#include <vector>

#include "ExcelAreaFixture.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using excelsim::CellValue;

TEST(ParseAbsoluteCellRefTest, ReadsTheAbsoluteFormFromTheFirstDollar) {
  struct Case {
    const wchar_t* text;
    bool parses;
    int row, column;
  };
  // Column letters count in base 26 with A as 1: AB is 1*26+2 = 28, ABC is 1*676+2*26+3 = 731, and
  // XFD, 16384, is the last accepted column. Only the first address is read, after any sheet name.
  // Both dollars, upper-case letters, a non-zero row and at most three letters are required.
  const std::vector<Case> cases{
      {L"$B$3", true, 3, 2},        {L"$AB$120", true, 120, 28}, {L"$B$2:$B$10", true, 2, 2},
      {L"Sheet1!$C$4", true, 4, 3}, {L"B3", false, 0, 0},        {L"$B3", false, 0, 0},
      {L"B$3", false, 0, 0},        {L"$b$3", false, 0, 0},      {L"$B$", false, 0, 0},
      {L"$B$0", false, 0, 0},       {L"$ABC$1", true, 1, 731},   {L"$XFD$7", true, 7, 16384},
      {L"$XFE$7", false, 0, 0},     {L"$ABCD$1", false, 0, 0},   {L"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting at -1 means a parse that reports success without writing both outputs fails the
    // check.
    int row = -1, column = -1;
    EXPECT_EQ(ParseAbsoluteCellRef(c.text, row, column), c.parses);
    if (c.parses) {
      EXPECT_EQ(row, c.row);
      EXPECT_EQ(column, c.column);
    }
  }
}

TEST(TranslateReferenceTest, MovesTheRelativePartsFromTheReferenceCellOntoTheCell) {
  struct Case {
    const wchar_t* token;
    int cellRow, cellColumn, referenceRow, referenceColumn;
    const wchar_t* expected;
  };
  // The new row is the token row plus cellRow minus referenceRow: A2 for cell row 5 and reference
  // row 2 gives 2+5-2 = 5, and B12 with 4 and 2 gives 14. Columns move the same way, so AAB (704)
  // plus 30-2 gives 732, which is ABD. A zero reference gives the cell's own address and absolute
  // parts stay put. Any token that is not an upper-case column up to XFD followed only by digits
  // comes back unchanged.
  const std::vector<Case> cases{
      {L"A2", 5, 2, 2, 2, L"$A$5"},       // both parts relative
      {L"$A2", 5, 2, 2, 2, L"$A$5"},      // relative row
      {L"A$2", 5, 3, 2, 2, L"$B$2"},      // relative column
      {L"B12", 4, 2, 2, 2, L"$B$14"},     // two-digit row
      {L"C7", 9, 4, 0, 0, L"$D$9"},       // no reference cell: the cell itself
      {L"$A$2", 5, 2, 2, 2, L"$A$2"},     // fully absolute
      {L"SUM", 5, 2, 2, 2, L"SUM"},       // a function name has no row
      {L"AAB3", 5, 30, 2, 2, L"$ABD$6"},  // three-letter column
      {L"XFD1", 1, 1, 1, 1, L"$XFD$1"},   // the last column
      {L"XFE1", 5, 2, 2, 2, L"XFE1"},     // beyond the last column
      {L"ABCD1", 5, 2, 2, 2, L"ABCD1"},   // four letters are no column
      {L"a2", 5, 2, 2, 2, L"a2"},         // lower case is no reference
      {L"A2B", 5, 2, 2, 2, L"A2B"},       // trailing letters make a name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(TranslateReference(c.token, c.cellRow, c.cellColumn, c.referenceRow, c.referenceColumn),
              c.expected);
  }
}

TEST(TranslateReferenceTest, AReferenceOffTheSheetSaysSoAndBecomesTheCellItself) {
  standin::TranscriptClear();
  // Row 1 plus 2-5 gives -2 and column 1 plus 3-4 gives 0; both are off the sheet, so each call
  // yields the cell itself, $C$2.
  EXPECT_EQ(TranslateReference(L"A1", 2, 3, 5, 1), L"$C$2");
  EXPECT_EQ(TranslateReference(L"A1", 2, 3, 1, 4), L"$C$2");
  // Row 1048576 moved down one leaves the sheet, so the cell $A$3 comes back. The count of 2 below
  // covers only the two calls whose cell is row 2, column 3.
  EXPECT_EQ(TranslateReference(L"A1048576", 3, 1, 2, 1), L"$A$3");
  const auto lines = standin::TranscriptLines();
  const auto shown = std::count_if(lines.begin(), lines.end(), [](const std::wstring& line) {
    return line.find(L"Failed to get the absolute address: 2, 3.") != std::wstring::npos;
  });
  EXPECT_EQ(shown, 2);
  // A reference that stays on the sheet still translates normally after the failures.
  EXPECT_EQ(TranslateReference(L"A2", 3, 1, 2, 1), L"$A$3");
}

TEST(TranslateFormulaReferencesTest, TranslatesEachTokenOfTheFormula) {
  struct Case {
    std::wstring formula;
    const wchar_t* cell;
    const wchar_t* appliesTo;
    int version;
    std::wstring expected;
  };
  // In the $B$2:$B$10 case the reference cell is B2, so for $B$5 each relative row moves down 3:
  // A2 becomes $A$5 and A3 becomes $A$6. For $C$9 with $B$5:$B$8 the top-left is B5, so A5 from C6
  // gives $B$6. Quoted text, numbers, function names and absolute references stay as they are.
  // Version 11, an unreadable cell address and a long run of letters leave the formula untouched.
  const std::vector<Case> cases{
      {L"=A2>5", L"$B$5", L"$B$2:$B$10", 16, L"=$A$5>5"},
      {L"$A2", L"$B$5", L"$B$2:$B$10", 16, L"$A$5"},
      {L"=B12", L"$B$4", L"$B$2:$B$9", 16, L"=$B$14"},
      {L"=SUM(A2:A3)*2.5", L"$B$5", L"$B$2:$B$10", 16, L"=SUM($A$5:$A$6)*2.5"},
      {L"=AND($A$1>0,C2<>\"B2\")", L"$D$3", L"$D$2:$E$4", 16, L"=AND($A$1>0,$C$3<>\"B2\")"},
      // The top-left cell of several areas: the smallest row and column.
      {L"=A5", L"$C$6", L"$C$9, $B$5:$B$8", 16, L"=$B$6"},
      // Rows beyond the old sheet size count from the real top-left cell.
      {L"=A70000", L"$B$70005", L"$B$70000:$B$70010", 16, L"=$A$70005"},
      // Columns past ZZ move like any other, and count from an applies-to area past ZZ.
      {L"=AAA2>5", L"$AAB$5", L"$AAB$2:$AAB$10", 16, L"=$AAA$5>5"},
      {L"=XFC2", L"$XFD$3", L"$XFD$2:$XFD$9", 16, L"=$XFC$3"},
      // Function names that also spell cells of a wide sheet stay functions.
      {L"=LOG10(A2)>ATAN2(A2,B2)", L"$B$5", L"$B$2:$B$10", 16, L"=LOG10($A$5)>ATAN2($A$5,$B$5)"},
      {L"=A2>5", L"$B$5", L"$B$2:$B$10", 11, L"=A2>5"},  // Excel 2003: no AppliesTo
      {L"=A2>5", L"B5", L"$B$2:$B$10", 16, L"=A2>5"},    // the cell address does not read
      {L"=A2>5", L"$", L"$B$2:$B$10", 16, L"=A2>5"},
      {L"=" + std::wstring(1023, L'A'), L"$B$5", L"$B$2", 16, L"=" + std::wstring(1023, L'A')},
  };
  for (const Case& c : cases) {
    // Only the first 40 characters label the case, which keeps the long formula out of the trace.
    SCOPED_TRACE(c.formula.substr(0, 40));
    EXPECT_EQ(TranslateFormulaReferences(c.formula, c.cell, c.appliesTo, c.version), c.expected);
  }
}

class ConditionalFormatsTest : public ExcelAreaFixture {
 protected:
  static constexpr excelsim::XlRgb kRed = 0x0000FF;
  static constexpr excelsim::XlRgb kGreen = 0x00FF00;

  // Builds a rule whose only format is a solid fill of the given colour, so the winning rule can
  // be read from the cell's fill.
  static excelsim::ConditionalRule Rule(long type, long op, std::vector<std::wstring> formulas,
                                        excelsim::XlRgb fill, bool stopIfTrue = false) {
    excelsim::ConditionalRule rule;
    rule.type = type;
    rule.op = op;
    rule.formulas = std::move(formulas);
    rule.stopIfTrue = stopIfTrue;
    excelsim::DifferentialFormat format;
    format.fill = excelsim::Fill{excelsim::xlPatternSolid, Rgb(fill), {}};
    rule.format = format;
    return rule;
  }
  // The rules in priority order: the first is FormatConditions(1).
  void AddRules(const excelsim::CellRange& range, std::vector<excelsim::ConditionalRule> rules) {
    // Priority comes from position, so callers list the rules in order and need not number them.
    for (size_t i = 0; i < rules.size(); ++i) rules[i].priority = static_cast<long>(i) + 1;
    m_sheet->AddConditionalFormatting({{range}, std::move(rules)});
  }
  std::vector<std::int32_t> FillsOf(const std::wstring& address, int version = 16) {
    std::vector<std::int32_t> fills;
    // One fill per record, in the order the area's records arrive.
    for (const auto& record : ReadArea(address, version)) fills.push_back(record.FillColor);
    return fills;
  }
  static constexpr std::int32_t kWhite = 0xFFFFFF;  // a cell without a fill
};

TEST_F(ConditionalFormatsTest, CellValueOperatorsCompareTheCellWithTheFormulas) {
  struct Case {
    long op;
    std::vector<std::wstring> formulas;
    std::vector<std::int32_t> fills;  // for values 1, 5, 10, 11
  };
  // A1 to D1 hold 1, 5, 10 and 11. Between and not-between include both limits, so 1 and 10 match
  // between and only 11 matches not-between.
  const std::vector<Case> cases{
      {excelsim::xlBetween, {L"1", L"10"}, {kRed, kRed, kRed, kWhite}},
      {2, {L"1", L"10"}, {kWhite, kWhite, kWhite, kRed}},  // not between
      {3, {L"5"}, {kWhite, kRed, kWhite, kWhite}},         // equal
      {4, {L"5"}, {kRed, kWhite, kRed, kRed}},             // not equal
      {excelsim::xlGreater, {L"5"}, {kWhite, kWhite, kRed, kRed}},
      {6, {L"5"}, {kRed, kWhite, kWhite, kWhite}},  // less
      {7, {L"5"}, {kWhite, kRed, kRed, kRed}},      // greater or equal
      {8, {L"5"}, {kRed, kRed, kWhite, kWhite}},    // less or equal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // ReadArea opens the book and starts the application, so each case needs a fresh SetUp to
    // build a new book with only its own rule.
    TearDown();
    SetUp();
    const std::vector<double> values{1, 5, 10, 11};
    for (size_t i = 0; i < values.size(); ++i)
      m_sheet->SetValue(1, static_cast<long>(i) + 1, CellValue::Number(values[i]));
    AddRules({1, 1, 1, 4}, {Rule(excelsim::xlCellValue, c.op, c.formulas, kRed)});
    EXPECT_EQ(FillsOf(L"A1:D1"), c.fills);
  }
}

TEST_F(ConditionalFormatsTest, RelativeReferencesFollowTheCell) {
  for (long row = 2; row <= 6; ++row) {
    m_sheet->SetValue(row, 1, CellValue::Number(static_cast<double>(row)));
    m_sheet->SetValue(row, 2, CellValue::Number(4));
    m_sheet->SetValue(row, 3, CellValue::Number(0));
  }
  // The $A2 formula moves with the row, so each row compares column B with column A of that row. B
  // is 4 everywhere and A holds the row number, so only row 4 turns red. The green rule checks
  // A2>4 relative to C2, so rows 5 and 6 match.
  AddRules({2, 2, 6, 2}, {Rule(excelsim::xlCellValue, 3, {L"$A2"}, kRed)});  // column B equals column A
  AddRules({2, 3, 6, 3}, {Rule(excelsim::xlExpression, 0, {L"A2>4"}, kGreen)});
  const auto records = ReadArea(L"B2:C6");
  ASSERT_EQ(records.size(), 10u);
  // Records come row by row, B before C, so row r's two records sit at 2r and 2r+1.
  for (size_t row = 0; row < 5; ++row) {
    SCOPED_TRACE(row + 2);
    EXPECT_EQ(records[row * 2].FillColor, row + 2 == 4 ? kRed : kWhite);
    EXPECT_EQ(records[row * 2 + 1].FillColor, row + 2 > 4 ? kGreen : kWhite);
  }
}

TEST_F(ConditionalFormatsTest, FirstConditionWinsUnlessALaterOneStops) {
  struct Case {
    const wchar_t* name;
    bool stopOnSecond;
    int version;
    std::int32_t fill;
  };
  // The expected fills show the rules are applied from last to first, so without a stop the first
  // rule's red is written over the second's green. StopIfTrue on the matching second rule ends the
  // walk before the first is reached. Version 11 ignores that flag.
  const std::vector<Case> cases{
      {L"both match: the first is written last", false, 16, kRed},
      {L"the second stops the walk", true, 16, kGreen},
      {L"Excel 2003 has no StopIfTrue", true, 11, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    m_sheet->SetValue(1, 1, CellValue::Number(7));
    AddRules({1, 1, 1, 1},
             {Rule(excelsim::xlCellValue, excelsim::xlGreater, {L"5"}, kRed),
              Rule(excelsim::xlCellValue, excelsim::xlGreater, {L"6"}, kGreen, c.stopOnSecond)});
    EXPECT_EQ(FillsOf(L"A1", c.version), std::vector<std::int32_t>{c.fill});
  }
}

TEST_F(ConditionalFormatsTest, ExpressionResultsThatCountAsAMatch) {
  struct Case {
    long type;
    const wchar_t* formula;
    std::int32_t fill;
  };
  // An expression matches only on true or a non-zero number: A1-6 is 1 and matches, A1-7 is 0, and
  // text and error results do not match. The text-string rule uses its formula like an expression.
  // The blanks formula is false because A1 holds 7.
  const std::vector<Case> cases{
      {excelsim::xlExpression, L"A1>5", kRed},
      {excelsim::xlExpression, L"A1-6", kRed},       // a non-zero number
      {excelsim::xlExpression, L"A1-7", kWhite},     // zero
      {excelsim::xlExpression, L"\"yes\"", kWhite},  // text is no match
      {excelsim::xlExpression, L"1/0", kWhite},      // an error value
      {excelsim::xlTextString, L"NOT(ISERROR(SEARCH(\"7\",A1)))", kRed},
      {excelsim::xlBlanksCondition, L"LEN(TRIM(A1))=0", kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    TearDown();
    SetUp();
    m_sheet->SetValue(1, 1, CellValue::Number(7));
    AddRules({1, 1, 1, 1}, {Rule(c.type, 0, {c.formula}, kRed)});
    EXPECT_EQ(FillsOf(L"A1"), std::vector<std::int32_t>{c.fill});
  }
}

TEST_F(ConditionalFormatsTest, ACellValueRuleWithoutAnOperatorNeverMatches) {
  m_sheet->SetValue(1, 1, CellValue::Number(7));
  // An operator value outside the eight tested above leaves the rule unmatched, even though 7
  // exceeds 5.
  AddRules({1, 1, 1, 1}, {Rule(excelsim::xlCellValue, 9, {L"5"}, kRed)});
  EXPECT_EQ(FillsOf(L"A1"), std::vector<std::int32_t>{kWhite});
}

TEST_F(ConditionalFormatsTest, DataBarsAreSkippedWithoutEndingTheWalk) {
  m_sheet->SetValue(1, 1, CellValue::Number(7));
  excelsim::ConditionalRule bar;
  // The bar has no formulas and no format; it must be passed over so that the red rule still
  // applies.
  bar.type = excelsim::xlDatabar;
  AddRules({1, 1, 1, 1}, {Rule(excelsim::xlCellValue, excelsim::xlGreater, {L"5"}, kRed), bar});
  EXPECT_EQ(FillsOf(L"A1"), std::vector<std::int32_t>{kRed});
}

TEST_F(ConditionalFormatsTest, MatchingConditionOverwritesFontAndMarksItsEdges) {
  m_sheet->SetValue(1, 1, CellValue::Number(7));
  // The cell's own left and top borders let the test see which edges the condition replaces and
  // which it keeps.
  excelsim::CellFormat own;
  own.borders.left = {excelsim::xlContinuous, excelsim::xlThin, Rgb(0x00FF00)};
  own.borders.top = {excelsim::xlContinuous, excelsim::xlThin, Rgb(0x00FF00)};
  m_sheet->SetFormat(1, 1, own);
  excelsim::ConditionalRule rule;
  rule.type = excelsim::xlCellValue;
  rule.op = excelsim::xlGreater;
  rule.formulas = {L"5"};
  excelsim::DifferentialFormat format;
  format.bold = true;
  format.fontColor = Rgb(kRed);
  // A condition border of style none still counts as set: it replaces the cell's own left border
  // and is flagged as coming from the condition.
  format.left = excelsim::Border{excelsim::xlLineStyleNone, excelsim::xlThin, {}};
  format.bottom = excelsim::Border{excelsim::xlDouble, excelsim::xlThick, Rgb(0x112233)};
  rule.format = format;
  AddRules({1, 1, 1, 1}, {rule});
  const auto records = ReadArea(L"A1");
  ASSERT_EQ(records.size(), 1u);
  const CellTransferRecord& r = records[0];
  EXPECT_EQ(r.Bold, 1);
  EXPECT_EQ(r.FontColor, static_cast<std::int32_t>(kRed));
  EXPECT_EQ(r.LeftEdge.LineStyle, -4142);
  EXPECT_EQ(r.LeftEdge.FromCondition, 1);
  EXPECT_EQ(r.BottomEdge.LineStyle, excelsim::xlDouble);
  EXPECT_EQ(r.BottomEdge.Color, 0x112233);
  EXPECT_EQ(r.BottomEdge.FromCondition, 1);
  // The top edge is not in the condition's format, so the cell's own border stays. The fill stays
  // empty because this format sets none.
  EXPECT_EQ(r.TopEdge.LineStyle, excelsim::xlContinuous);
  EXPECT_EQ(r.FillColor, kWhite);
}

TEST_F(ConditionalFormatsTest, CorpusConditionalFormatsAreRead) {
  TESSARINE_NEEDS_SHARED_DIR();
  for (const wchar_t* name : {L"cf_cellis_18_rules__conditionalFormattingTest.xlsx",
                              L"cf_iconsets_databars_colorscales__NewStyleConditionalFormattings.xlsx",
                              L"cf_pattern_fill_dxf__cond_format06.xlsx"}) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    OpenFile((SharedDir() / L"testdata" / L"xlsx" / name).wstring());
    // A1:F12 is 12 rows of 6 columns with one record per cell, so 72 records whatever rules each
    // file holds.
    EXPECT_EQ(ReadArea(L"A1:F12").size(), 72u);
  }
}

}  // namespace
}  // namespace tessarine::test
