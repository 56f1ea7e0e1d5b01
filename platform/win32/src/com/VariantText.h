#pragma once
// Texts of automation values in the locale the stand-in pins (English, United States): numbers
// with "." and "," and dates as month/day/year with a 12-hour time.

#include <oaidl.h>

#include <optional>
#include <string>

namespace standin::com {

// A number read from a text: an exact integer when the text has no fraction or exponent.
struct ParsedNumber {
  bool isInteger;
  __int128 integer;
  long double real;
};

// Blanks around the number, a sign, digits with "," group separators, one ".", an exponent.
std::optional<ParsedNumber> ParseNumberText(const std::wstring& text);

// As automation writes numbers: up to `significantDigits` digits, exponent form "1.5E+20" for
// very large or small magnitudes.
std::wstring RealToText(long double value, int significantDigits);
// Currency amount (value times 10,000) with at most four decimals and no trailing zeros.
std::wstring CurrencyToText(LONGLONG amount);

// "M/D/YYYY h:mm:ss AM": the date alone at midnight, the time alone on day 0.
std::wstring DateToText(DATE value);
// Reads "M/D/YYYY", "YYYY-MM-DD", "h:mm[:ss] [AM|PM]" and a date followed by a time.
std::optional<DATE> ParseDateText(const std::wstring& text);

}  // namespace standin::com
