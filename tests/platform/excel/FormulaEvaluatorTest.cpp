/*
 * Tests EvaluateFormula against one small fixed context: a cell lookup over a static map, an
 * active cell and a value for TODAY(). Two parameterised suites list formulas with the boolean or
 * error value each must give. Further tests bound the work on extreme input, namely deep
 * parenthesis nesting and a many-wildcard SEARCH, and check that numbers, texts and empty cells
 * keep their own kinds.
 */
#include <excelcom/FormulaEvaluator.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace excelcom {
namespace {

// A small sheet: B3 = 7, C4 = 12, A5 = 9, D2 = "Apple", E1 = TRUE, F1 = #DIV/0!; the rest empty.
FormulaContext SmallSheet() {
  // Keys are (row, column): {3, 2} is row 3, column 2, that is B3. The map is static so the
  // capture-free lambda can still reach it after SmallSheet returns.
  static const std::map<std::pair<long, long>, FormulaValue> cells = {
      {{3, 2}, FormulaValue::Number(7)},     {{4, 3}, FormulaValue::Number(12)},
      {{5, 1}, FormulaValue::Number(9)},     {{2, 4}, FormulaValue::Text(L"Apple")},
      {{1, 5}, FormulaValue::Boolean(true)}, {{1, 6}, FormulaValue::Error(FormulaError::Div0)},
  };
  FormulaContext context;
  // A cell not in the map gives a default FormulaValue, which reads as Empty (Z9 in the kinds
  // test).
  context.cellValue = [](long row, long column) {
    auto it = cells.find({row, column});
    return it == cells.end() ? FormulaValue{} : it->second;
  };
  // The active cell is B5: ROW() gives 5, so MOD(ROW(),2)=1 holds, and COLUMN() gives 2.
  context.activeRow = 5;
  context.activeColumn = 2;
  // TODAY() returns this number as it stands, as TODAY()=46000 checks.
  context.today = 46000;
  return context;
}

struct BooleanCase {
  const wchar_t* formula;
  bool expected;
};

class FormulaBooleanTest : public testing::TestWithParam<BooleanCase> {};

// The kind is asserted first, so a non-boolean result stops the test before its boolean field is
// read; the formula is printed on any failure.
TEST_P(FormulaBooleanTest, GivesExcelsAnswer) {
  FormulaValue v = EvaluateFormula(GetParam().formula, SmallSheet());
  ASSERT_EQ(v.kind, FormulaValue::Kind::Boolean) << testing::PrintToString(std::wstring(GetParam().formula));
  EXPECT_EQ(v.boolean, GetParam().expected) << testing::PrintToString(std::wstring(GetParam().formula));
}

// Worked cases: -2^2 is (-2)^2 = 4, since negation binds before power; 2^3^2 is (2^3)^2 = 64, left
// to right; SUM(B3,"2",TRUE) is 7 + 2 + 1 = 10; LEN(1/4) is the length of "0.25";
// AND(1<=$C$4,$C$4<=10) is false because C4 is 12.
INSTANTIATE_TEST_SUITE_P(
    ConditionFormulas, FormulaBooleanTest,
    testing::Values(
        // The rules built from cell-value conditions.
        BooleanCase{L"$B$3>5", true}, BooleanCase{L"$B$3<5", false}, BooleanCase{L"$B$3=7", true},
        BooleanCase{L"$B$3<>7", false}, BooleanCase{L"$B$3>=7", true}, BooleanCase{L"$B$3<=6.5", false},
        BooleanCase{L"AND(1<=$C$4, $C$4<=10)", false}, BooleanCase{L"AND(1<=$C$4, $C$4<=12)", true},
        BooleanCase{L"OR(1>$C$4, $C$4>10)", true}, BooleanCase{L"=NOT($B$3>5)", false},
        // Relative and absolute references name the same cells.
        BooleanCase{L"=A5>5", true}, BooleanCase{L"$A5=A$5", true},
        // Texts compare without case; an empty cell equals "" and 0; numbers sort before texts.
        BooleanCase{L"$D$2=\"apple\"", true}, BooleanCase{L"$Z$9=\"\"", true}, BooleanCase{L"$Z$9=0", true},
        BooleanCase{L"$D$2>99999", true}, BooleanCase{L"TRUE>\"zzz\"", true},
        // Functions rules use.
        BooleanCase{L"MOD(ROW(),2)=1", true}, BooleanCase{L"MOD(-3,2)=1", true},
        BooleanCase{L"COLUMN()=2", true}, BooleanCase{L"ROW($C$4)=4", true},
        BooleanCase{L"COLUMN(D1)=4", true}, BooleanCase{L"ISBLANK(Z9)", true},
        BooleanCase{L"ISBLANK(B3)", false}, BooleanCase{L"ISBLANK(\"\")", false},
        BooleanCase{L"ISNUMBER(B3)", true}, BooleanCase{L"ISNUMBER(D2)", false},
        BooleanCase{L"LEN(D2)=5", true}, BooleanCase{L"LEN(1/4)=4", true},
        BooleanCase{L"LEFT(D2,2)=\"Ap\"", true}, BooleanCase{L"RIGHT(D2)=\"e\"", true},
        BooleanCase{L"LEFT(D2,99)=D2", true}, BooleanCase{L"ISNUMBER(SEARCH(\"PL\",D2))", true},
        BooleanCase{L"ISNUMBER(SEARCH(\"x\",D2))", false}, BooleanCase{L"SEARCH(\"p?l\",D2)=2", true},
        BooleanCase{L"SEARCH(\"a*e\",D2)=1", true}, BooleanCase{L"TODAY()=46000", true},
        BooleanCase{L"NOT(ISERROR(SEARCH(\"pp\",D2)))", true}, BooleanCase{L"LEN(TRIM(Z9))=0", true},
        BooleanCase{L"TRIM(\"  a   b \")=\"a b\"", true}, BooleanCase{L"AND(B3:C4)", true},
        BooleanCase{L"OR(E1, FALSE)", true},
        // SUM counts numbers of ranges and references only, but takes direct values as numbers.
        BooleanCase{L"SUM(B3:C4)=19", true}, BooleanCase{L"SUM(A1:E2)=0", true},
        BooleanCase{L"SUM(D2,B3)=7", true}, BooleanCase{L"SUM(B3,\"2\",TRUE)=10", true},
        // Arithmetic precedence, including Excel's negation before power.
        BooleanCase{L"1+2*3=7", true}, BooleanCase{L"-2^2=4", true}, BooleanCase{L"2^3^2=64", true},
        BooleanCase{L"50%=0.5", true}, BooleanCase{L"\"a\"&1=\"A1\"", true}, BooleanCase{L"(1+2)*3=9", true},
        BooleanCase{L"\"3\"+1=4", true}));

struct ErrorCase {
  const wchar_t* formula;
  FormulaError expected;
};

class FormulaErrorTest : public testing::TestWithParam<ErrorCase> {};

// Bad input must come back as an Error value, kind asserted before the error code is compared.
TEST_P(FormulaErrorTest, GivesAnErrorValueNotACrash) {
  FormulaValue v = EvaluateFormula(GetParam().formula, SmallSheet());
  ASSERT_EQ(v.kind, FormulaValue::Kind::Error) << testing::PrintToString(std::wstring(GetParam().formula));
  EXPECT_EQ(v.error, GetParam().expected) << testing::PrintToString(std::wstring(GetParam().formula));
}

// An error met inside SUM's range wins (SUM(E1:F1) gives F1's Div0). A sheet-qualified reference,
// a column past XFD, row 0, an unclosed parenthesis or string, and an empty formula each give
// Name.
INSTANTIATE_TEST_SUITE_P(
    BadInput, FormulaErrorTest,
    testing::Values(
        ErrorCase{L"1/0", FormulaError::Div0}, ErrorCase{L"MOD(5,0)", FormulaError::Div0},
        ErrorCase{L"$F$1>1", FormulaError::Div0}, ErrorCase{L"AND(F1,TRUE)", FormulaError::Div0},
        ErrorCase{L"\"abc\"+1", FormulaError::Value}, ErrorCase{L"NOT(\"maybe\")", FormulaError::Value},
        ErrorCase{L"B3:C4+1", FormulaError::Value}, ErrorCase{L"SEARCH(\"x\",D2)", FormulaError::Value},
        ErrorCase{L"LEFT(D2,-1)", FormulaError::Value}, ErrorCase{L"VLOOKUP(1,A1:B2,2)", FormulaError::Name},
        ErrorCase{L"Sheet2!A1>1", FormulaError::Name}, ErrorCase{L"unknownname", FormulaError::Name},
        ErrorCase{L"(1+2", FormulaError::Name}, ErrorCase{L"\"open", FormulaError::Name},
        ErrorCase{L"1 2", FormulaError::Name}, ErrorCase{L"", FormulaError::Name},
        ErrorCase{L"XFE1>0", FormulaError::Name}, ErrorCase{L"AND(A1:XFD1048576)", FormulaError::Value},
        ErrorCase{L"A0>0", FormulaError::Name}, ErrorCase{L"SUM(E1:F1)", FormulaError::Div0},
        ErrorCase{L"SUM(B3,\"x\")", FormulaError::Value}, ErrorCase{L"SUM()", FormulaError::Value}));

// 100000 nested parentheses must come back as an Error kind rather than overflow the stack.
TEST(FormulaEvaluator, DeepNestingGivesAnErrorInsteadOfExhaustingTheStack) {
  std::wstring formula(100000, L'(');
  formula += L"1";
  formula += std::wstring(100000, L')');
  EXPECT_EQ(EvaluateFormula(formula, SmallSheet()).kind, FormulaValue::Kind::Error);
}

TEST(FormulaEvaluator, ASearchWithManyWildcardsStillAnswers) {
  std::wstring stars;
  // The pattern is forty "*a" followed by "b", searched in 400 "a"s with no "b": the answer is
  // false, and it must arrive without trying every placement of the stars.
  for (int i = 0; i < 40; ++i) stars += L"*a";
  std::wstring formula = L"ISNUMBER(SEARCH(\"" + stars + L"b\",\"" + std::wstring(400, L'a') + L"\"))";
  FormulaValue v = EvaluateFormula(formula, SmallSheet());
  ASSERT_EQ(v.kind, FormulaValue::Kind::Boolean);
  EXPECT_FALSE(v.boolean);
}

// B3*2 is 7 * 2 = 14 as a Number; D2&"s" joins to "Apples" as Text.
TEST(FormulaEvaluator, GivesNumbersAndTextsAsTheirOwnKinds) {
  FormulaValue n = EvaluateFormula(L"=B3*2", SmallSheet());
  ASSERT_EQ(n.kind, FormulaValue::Kind::Number);
  EXPECT_DOUBLE_EQ(n.number, 14);
  FormulaValue t = EvaluateFormula(L"D2&\"s\"", SmallSheet());
  ASSERT_EQ(t.kind, FormulaValue::Kind::Text);
  EXPECT_EQ(t.text, L"Apples");
  EXPECT_EQ(EvaluateFormula(L"Z9", SmallSheet()).kind, FormulaValue::Kind::Empty);
}

}  // namespace
}  // namespace excelcom
