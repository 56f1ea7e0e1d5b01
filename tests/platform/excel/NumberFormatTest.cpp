/*
 * Checks the excelsim number-format functions against the text Excel is expected to show.
 * FormatNumber renders a double through a format code and returns a result whose text and
 * colorIndex are compared. FormatText sends a string through the text section, IsDateFormat
 * classifies codes, ParsedNumberFormat reports IsCurrency, and BuiltinNumberFormat maps an id to
 * its code. Most cases run through one parameterised test, fed by three instantiations of value,
 * code and expected-text triples; the remaining tests call the functions directly.
 */
#include <excelsim/NumberFormat.h>
#include <gtest/gtest.h>

#include <string>

namespace excelsim {
namespace {

// One parameterised case: the value, the code applied to it and the exact text expected. Plain
// pointers to wide literals keep it an aggregate, so the Values lists can brace-initialise it.
struct FormatCase {
  double value;
  const wchar_t* code;
  const wchar_t* expected;
};

// Empty fixture, needed only so TEST_P and INSTANTIATE_TEST_SUITE_P have a type to bind FormatCase
// parameters to.
class NumberFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatCases, RendersAsExcelShows) {
  const FormatCase& c = GetParam();
  // The message names the code and value, since a failing parameterised case is otherwise reported
  // only by its index; the wstring wrap lets the wide code print as text.
  EXPECT_EQ(FormatNumber(c.value, c.code).text, c.expected)
      << "code " << std::wstring(c.code) << " value " << c.value;
}

// For example, 1234.5678 with "0" rounds to 1235, and each trailing comma divides by a thousand,
// so 1234567 with "0.0,," shows 1.2. Empty ? digits become spaces, so 3 with "# ?/?" shows "3"
// followed by four spaces.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberFormatCases,
    ::testing::Values(FormatCase{1234.5678, L"0", L"1235"}, FormatCase{1234.5678, L"0.00", L"1234.57"},
                      FormatCase{1234567.891, L"#,##0", L"1,234,568"},
                      FormatCase{-1234567.891, L"#,##0.00", L"-1,234,567.89"},
                      FormatCase{0.5, L"#,##0", L"1"},      // halves round away from zero
                      FormatCase{1.005, L"0.00", L"1.01"},  // on the decimal digits, not the binary value
                      FormatCase{0, L"#,##0.00", L"0.00"}, FormatCase{0.256, L"0%", L"26%"},
                      FormatCase{0.256, L"0.00%", L"25.60%"}, FormatCase{12345.678, L"0.00E+00", L"1.23E+04"},
                      FormatCase{0.000123, L"0.00E+00", L"1.23E-04"},
                      FormatCase{12345.678, L"##0.0E+0", L"12.3E+3"}, FormatCase{0.75, L"# ?/?", L" 3/4"},
                      FormatCase{2.5, L"# ?/?", L"2 1/2"}, FormatCase{3, L"# ?/?", L"3    "},
                      FormatCase{0.3333, L"# ?\?/?\?", L"  1/3 "}, FormatCase{1.125, L"# ?/8", L"1 1/8"},
                      FormatCase{1.2, L"# ?/10", L"1 2/10"}, FormatCase{12.3, L"# ?\?/100", L"12 30/100"},
                      FormatCase{0.05, L"?/100", L"5/100"}, FormatCase{1234567, L"0,", L"1235"},
                      FormatCase{1234567, L"0.0,,", L"1.2"}, FormatCase{5, L"\"Total: \"0", L"Total: 5"},
                      FormatCase{5, L"0\" kg\"", L"5 kg"}, FormatCase{5, L"\\$0", L"$5"},
                      FormatCase{5, L"0_)", L"5 "}, FormatCase{5, L"[$\x20AC-407] #,##0.00", L"\x20AC 5.00"},
                      FormatCase{-5, L"0;(0)", L"(5)"}, FormatCase{0, L"0;(0);\"zero\"", L"zero"},
                      FormatCase{-5, L"0", L"-5"}, FormatCase{150, L"[>100]\"big\";[<=100]\"small\"", L"big"},
                      FormatCase{50, L"[>100]\"big\";[<=100]\"small\"", L"small"},
                      FormatCase{-3, L"[<0]\"neg \"0;0", L"neg 3"},
                      FormatCase{1234.5, L"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)", L"$1,234.50 "},
                      FormatCase{-1234.5, L"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)", L"($1,234.50)"},
                      FormatCase{-1234.5, L"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)",
                                 L" (1,234.50)"},
                      FormatCase{0, L"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", L" -   "},
                      FormatCase{42, L"@", L"42"}, FormatCase{123456789012.0, L"General", L"1.23457E+11"},
                      FormatCase{0.1 + 0.2, L"General", L"0.3"},
                      FormatCase{-0.0000123456, L"General", L"-1.23456E-05"},
                      FormatCase{99999999999.6, L"General", L"1E+11"}));

// Values are serial day counts, with the fraction as time of day: 45000 is 3/15/2023 and .75 adds
// 18:00. In the 1900 system a negative date or elapsed time renders as number signs.
INSTANTIATE_TEST_SUITE_P(
    DatesAndTimes, NumberFormatCases,
    ::testing::Values(
        FormatCase{45000, L"m/d/yyyy", L"3/15/2023"},
        FormatCase{45000.75, L"yyyy-mm-dd hh:mm", L"2023-03-15 18:00"},
        FormatCase{45000, L"dddd, mmmm d, yyyy", L"Wednesday, March 15, 2023"},
        FormatCase{45000, L"ddd d-mmm-yy", L"Wed 15-Mar-23"}, FormatCase{45000, L"mmmmm", L"M"},
        FormatCase{60, L"yyyy-mm-dd", L"1900-02-29"},  // the day Excel keeps for Lotus
        FormatCase{61, L"yyyy-mm-dd ddd", L"1900-03-01 Thu"}, FormatCase{0, L"yyyy-mm-dd", L"1900-01-00"},
        FormatCase{1, L"dddd", L"Sunday"}, FormatCase{0.5, L"h:mm AM/PM", L"12:00 PM"},
        FormatCase{0.0001, L"h:mm:ss a/p", L"12:00:09 a"}, FormatCase{0.99999999, L"h:mm:ss", L"0:00:00"},
        FormatCase{0.99999999, L"h:mm:ss.000", L"23:59:59.999"}, FormatCase{1.5, L"[h]:mm:ss", L"36:00:00"},
        FormatCase{-0.5, L"[h]:mm", L"###########"},  // the 1900 system has no negative time
        FormatCase{-1.2, L"[h]:mm:ss", L"###########"}, FormatCase{0.0625, L"[mm]:ss", L"90:00"},
        FormatCase{-1, L"yyyy-mm-dd", L"###########"}));

// Values at the ends of what a double holds, whose rendering once went through infinity or a
// division by zero.
INSTANTIATE_TEST_SUITE_P(
    ExtremeValues, NumberFormatCases,
    ::testing::Values(FormatCase{5e-324, L"0.00E+00", L"0.00E+00"},  // below Excel's smallest number: 0
                      FormatCase{5e-324, L"0.00", L"0.00"}, FormatCase{-5e-324, L"0.00", L"0.00"},
                      FormatCase{2.2250738585072014e-308, L"0.00E+00", L"2.23E-308"},
                      FormatCase{1e307, L"0.0E+0%", L"1.0E+309%"},
                      FormatCase{1e300, L"[h]:mm", L"###########"},
                      FormatCase{1e20, L"?/?", L"100000000000000000000/1"}));

// The percent sign multiplies by 100, so 1e307 needs 309 zeros; the expected strings are built
// with a repeat count rather than written out. With "0,%" the comma divides by a thousand first,
// so 1e308 becomes 1e307, a 1 followed by 307 zeros.
TEST(NumberFormat, APercentOfTheLargestNumbersShowsAllItsDigits) {
  EXPECT_EQ(FormatNumber(1e307, L"0%").text, L"1" + std::wstring(309, L'0') + L"%");
  EXPECT_EQ(FormatNumber(1.7976931348623157e308, L"0%").text,
            L"179769313486232" + std::wstring(296, L'0') + L"%");
  EXPECT_EQ(FormatNumber(1e308, L"0,%").text, L"1" + std::wstring(307, L'0') + L"%");
}

// The third argument selects the 1904 date system, where serial 0 is Friday, 1904-01-01.
TEST(NumberFormat, The1904SystemCountsFrom1904) {
  EXPECT_EQ(FormatNumber(0, L"yyyy-mm-dd ddd", true).text, L"1904-01-01 Fri");
  EXPECT_EQ(FormatNumber(17816.5, L"d-mmm-yyyy", true).text, L"11-Oct-1952");
  // A negative elapsed time keeps its sign there; a negative date still has none.
  EXPECT_EQ(FormatNumber(-1.2, L"[h]:mm:ss", true).text, L"-28:48:00");
  // Half a day is twelve hours, kept negative in this system.
  EXPECT_EQ(FormatNumber(-0.5, L"[h]:mm", true).text, L"-12:00");
  EXPECT_EQ(FormatNumber(-1, L"yyyy-mm-dd", true).text, L"###########");
}

// Bracketed colours set colorIndex per section: Blue gives 5, Red 3, Color10 gives 10, and a code
// with no colour yields 0.
TEST(NumberFormat, ColourSectionsReportTheirPaletteIndex) {
  const wchar_t* code = L"[Blue]0;[Red]-0;[Color10]0";
  EXPECT_EQ(FormatNumber(1, code).colorIndex, 5);
  EXPECT_EQ(FormatNumber(-1, code).colorIndex, 3);
  EXPECT_EQ(FormatNumber(0, code).colorIndex, 10);
  EXPECT_EQ(FormatNumber(1, L"0").colorIndex, 0);
}

// A fourth section formats text around @, and @ with a suffix appends it. A code with no text
// section shows the string unchanged, and the colour of an @-only section still applies.
TEST(NumberFormat, TextGoesThroughTheTextSection) {
  EXPECT_EQ(FormatText(L"abc", L"0;-0;0;\"<\"@\">\"").text, L"<abc>");
  EXPECT_EQ(FormatText(L"abc", L"@\" units\"").text, L"abc units");
  EXPECT_EQ(FormatText(L"abc", L"#,##0.00").text, L"abc");
  EXPECT_EQ(FormatText(L"abc", L"[Red]@").colorIndex, 3);
}

// Date and time codes are recognised even behind a [$-409] locale prefix and with a text section.
// Letters inside quotes, General and a [Red] colour before digits do not make a date.
TEST(NumberFormat, DateFormatsAreRecognised) {
  EXPECT_TRUE(IsDateFormat(L"m/d/yyyy"));
  EXPECT_TRUE(IsDateFormat(L"[h]:mm:ss"));
  EXPECT_TRUE(IsDateFormat(L"[$-409]h:mm AM/PM;@"));
  EXPECT_FALSE(IsDateFormat(L"0.00"));
  EXPECT_FALSE(IsDateFormat(L"\"day\" 0"));
  EXPECT_FALSE(IsDateFormat(L"General"));
  EXPECT_FALSE(IsDateFormat(L"[Red]#,##0"));
}

// Excel gives the numbers a currency format shows as currency (VT_CY): a code with a currency
// symbol of its own, quoted alone or named in brackets, not one merely quoted in a text.
TEST(NumberFormat, CodesThatShowACurrencySymbolAreCurrencies) {
  // Each row pairs a code with the IsCurrency answer expected. Quoted "US$", blank or empty
  // quotes, an escaped \$, a locale-only [$-409], a bare [Red] and an unclosed quote are all not
  // currencies.
  const struct {
    const wchar_t* code;
    bool currency;
  } cases[] = {
      {L"\"$\"#,##0.00", true}, {L"\" \u20AC \"0.00", true},
      {L"\u00A3#,##0", true},   {L"[$\u20AC-407] #,##0.00", true},
      {L"0;-\u00A5 0", true},   {L"#,##0.00", false},
      {L"\"US$\"0", false},     {L"\"  \"0", false},
      {L"\"\"0", false},        {L"\\$0", false},
      {L"[$-409]0.00", false},  {L"[Red]0", false},
      {L"\"$", false},
  };
  for (const auto& c : cases) {
    // Labels any failure with the code, since the loop otherwise reports only one shared line.
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.code)));
    EXPECT_EQ(ParsedNumberFormat(c.code).IsCurrency(), c.currency);
  }
}

// Built-in ids map to fixed codes; id 23 has none and yields an empty string. The later lines
// check that the returned codes render as their ids are expected to.
TEST(NumberFormat, BuiltinIdsHaveExcelsCodes) {
  EXPECT_EQ(BuiltinNumberFormat(0), L"General");
  EXPECT_EQ(BuiltinNumberFormat(4), L"#,##0.00");
  EXPECT_EQ(BuiltinNumberFormat(14), L"m/d/yyyy");
  EXPECT_EQ(BuiltinNumberFormat(49), L"@");
  EXPECT_EQ(BuiltinNumberFormat(23), L"");
  EXPECT_EQ(FormatNumber(1234.5, BuiltinNumberFormat(4)).text, L"1,234.50");
  EXPECT_EQ(FormatNumber(0.5, BuiltinNumberFormat(10)).text, L"50.00%");
  EXPECT_EQ(FormatNumber(-1234, BuiltinNumberFormat(38)).text, L"(1,234)");
  EXPECT_EQ(BuiltinNumberFormat(47), L"mm:ss.0");
  // 0.0625 of a day is 90 minutes, and dividing by 60 gives 90 seconds, which "mm:ss.0" shows as
  // 01:30.0.
  EXPECT_EQ(FormatNumber(0.0625 / 60, BuiltinNumberFormat(47)).text, L"01:30.0");  // ninety seconds
}

}  // namespace
}  // namespace excelsim
