/*
 * Converts automation numbers, currency amounts and dates to and from text in fixed English
 * (United States) forms, with no state kept between calls. A DATE counts days from 1899-12-30 with
 * the time of day as its fraction. DaysFromCivil and CivilFromDays convert between Gregorian dates
 * and days since 1970-01-01, and kDaysFrom1970To1899Epoch shifts between the two origins. The
 * parsers walk the text with one index shared with SkipBlanks and ReadUnsigned, and return nullopt
 * unless the whole text, blanks aside, is consumed.
 */
#include "com/VariantText.h"

#include <cmath>
#include <cstdio>
#include <cwctype>

namespace standin::com {

namespace {

constexpr long long kDaysFrom1970To1899Epoch = -25569;  // 1899-12-30 relative to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Counting the year from March makes February its last month, so a leap day falls at the year's
  // end; January and February count as part of the previous year.
  y -= m <= 2;
  // Floor division keeps negative years in the right 400-year era, so yoe always lands in 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from March 1: March 1 gives 0 and January 1 gives (153*10+2)/5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  // A leap day every fourth year, except every hundredth; yoe stays below 400, so the 400-year
  // rule is already covered by era.
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
  // The inverse of DaysFromCivil, using the same March-based year and eras.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February were counted in the previous March-based year, so they move forward one
  // year.
  y += m <= 2;
}

// Stops at the first non-blank or at the end, where i equals text.size().
void SkipBlanks(const std::wstring& text, size_t& i) {
  while (i < text.size() && std::iswspace(text[i])) ++i;
}

// Reads at most maxDigits digits, so "20231" with a limit of 4 stops after 2023. Returns false,
// with value 0, when no digit sits at i.
bool ReadUnsigned(const std::wstring& text, size_t& i, unsigned& value, size_t maxDigits) {
  const size_t start = i;
  value = 0;
  while (i < text.size() && i - start < maxDigits && std::iswdigit(text[i]))
    value = value * 10 + (text[i++] - L'0');
  return i > start;
}

bool ValidDate(long long y, unsigned m, unsigned d) {
  // Only years 100 through 9999 are accepted.
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  long long ny = y;
  unsigned nm = m, nd = 1;
  // A round trip through the day count catches days past a month's end: 2/30/2023 comes back as
  // March 2, so it is rejected.
  CivilFromDays(DaysFromCivil(y, m, d), ny, nm, nd);
  return nm == m && nd == d;
}

}  // namespace

std::optional<ParsedNumber> ParseNumberText(const std::wstring& text) {
  size_t i = 0;
  SkipBlanks(text, i);
  bool negative = false;
  // The sign is kept apart; plain holds only the digits, the point and the exponent, in a form
  // strtold reads.
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  std::string plain;
  bool sawDigit = false, sawPoint = false, sawExponent = false;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (std::iswdigit(c)) {
      plain += static_cast<char>(c);
      sawDigit = true;
    } else if (c == L',' && sawDigit && !sawPoint) {
      continue;
    } else if (c == L'.' && !sawPoint) {
      plain += '.';
      sawPoint = true;
    } else {
      break;
    }
  }
  if (!sawDigit) return std::nullopt;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == L'-' || text[j] == L'+')) exponent += static_cast<char>(text[j++]);
    const size_t digitsStart = j;
    while (j < text.size() && std::iswdigit(text[j])) exponent += static_cast<char>(text[j++]);
    // An exponent needs at least one digit, so "1e" and "1e+" are rejected.
    if (j == digitsStart) return std::nullopt;
    plain += exponent;
    sawExponent = true;
    i = j;
  }
  SkipBlanks(text, i);
  if (i != text.size()) return std::nullopt;

  // Only text with no point and no exponent is exact: "12" is an integer, "12.0" and "1e1" are
  // not.
  ParsedNumber number{!sawPoint && !sawExponent, 0, 0};
  if (number.isInteger) {
    for (char c : plain) {
      number.integer = number.integer * 10 + (c - '0');
      // The check after every digit drops exactness once the magnitude passes 2^100, well before
      // __int128 could overflow on the next digit.
      if (number.integer > (static_cast<__int128>(1) << 100)) {
        number.isInteger = false;
        break;
      }
    }
    if (negative) number.integer = -number.integer;
  }
  // The real value is filled in for integers too.
  number.real = std::strtold(plain.c_str(), nullptr);
  if (negative) number.real = -number.real;
  // A value that overflows long double, such as "1e99999", becomes infinite and is rejected.
  if (!std::isfinite(number.real)) return std::nullopt;
  return number;
}

std::wstring RealToText(long double value, int significantDigits) {
  // Also covers negative zero, which %G would print as "-0".
  if (value == 0) return L"0";
  char text[64];
  // %G removes trailing zeros and uses exponent form when the exponent is below -4 or at least the
  // precision: 1.5e20 with 15 digits prints "1.5E+20".
  std::snprintf(text, sizeof text, "%.*LG", significantDigits, value);
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring CurrencyToText(LONGLONG amount) {
  const bool negative = amount < 0;
  // Negating in unsigned arithmetic also handles the most negative amount, whose magnitude does
  // not fit in LONGLONG.
  const unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
  // Example: 12500 gives "1" here, then fraction 2500 becomes ".2500", trimmed to ".25", for
  // "1.25"; -5 gives "-0.0005".
  std::wstring text = std::to_wstring(magnitude / 10000);
  unsigned fraction = static_cast<unsigned>(magnitude % 10000);
  if (fraction != 0) {
    wchar_t digits[8];
    std::swprintf(digits, 8, L".%04u", fraction);
    std::wstring tail = digits;
    while (tail.back() == L'0') tail.pop_back();
    text += tail;
  }
  return negative ? L"-" + text : text;
}

std::wstring DateToText(DATE value) {
  long long days = static_cast<long long>(value);  // toward zero: the fraction is the time of that day
  // For a negative DATE the time is the fraction's magnitude: -1.25 gives day -1 and 21600
  // seconds, printed as 12/29/1899 6:00:00 AM.
  long long seconds = std::llround(std::fabs(value - static_cast<double>(days)) * 86400.0);
  // Rounding can reach a full day, as 0.9999999 does; that becomes midnight of day 1.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++days;
  }
  long long y;
  unsigned m, d;
  CivilFromDays(days + kDaysFrom1970To1899Epoch, y, m, d);
  const unsigned hour = static_cast<unsigned>(seconds / 3600);
  const unsigned minute = static_cast<unsigned>(seconds / 60 % 60);
  const unsigned second = static_cast<unsigned>(seconds % 60);
  wchar_t datePart[32], timePart[32];
  std::swprintf(datePart, 32, L"%u/%u/%lld", m, d, y);
  // Hour 0 prints as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM.
  std::swprintf(timePart, 32, L"%u:%02u:%02u %ls", hour % 12 == 0 ? 12 : hour % 12, minute, second,
                hour < 12 ? L"AM" : L"PM");
  // Day 0 is 12/30/1899 and prints as the time alone, so 0.0 gives "12:00:00 AM"; on other days
  // midnight prints the date alone.
  if (days == 0) return timePart;
  if (seconds == 0) return datePart;
  return std::wstring(datePart) + L" " + timePart;
}

std::optional<DATE> ParseDateText(const std::wstring& text) {
  size_t i = 0;
  SkipBlanks(text, i);
  bool haveDate = false;
  double days = 0;
  const size_t start = i;
  unsigned a, b, c;
  // When the first number is not followed by "/" or "-", the text is read again from the start as
  // a time alone.
  if (ReadUnsigned(text, i, a, 4) && i < text.size() && (text[i] == L'/' || text[i] == L'-')) {
    const wchar_t separator = text[i++];
    if (!ReadUnsigned(text, i, b, 2) || i >= text.size() || text[i++] != separator ||
        !ReadUnsigned(text, i, c, 4))
      return std::nullopt;
    // "-" means year-month-day and "/" means month/day/year: "2024-03-05" and "3/5/2024" are the
    // same date.
    long long y = separator == L'-' ? a : c;
    const unsigned m = separator == L'-' ? b : a;
    const unsigned d = separator == L'-' ? c : b;
    if (!ValidDate(y, m, d)) return std::nullopt;
    // Days from 1899-12-30: 1/1/1900 gives -25567 + 25569 = 2.
    days = static_cast<double>(DaysFromCivil(y, m, d) - kDaysFrom1970To1899Epoch);
    haveDate = true;
    SkipBlanks(text, i);
  } else {
    i = start;
  }
  double fraction = 0;
  if (i < text.size()) {
    unsigned hour, minute, second = 0;
    if (!ReadUnsigned(text, i, hour, 2) || i >= text.size() || text[i++] != L':' ||
        !ReadUnsigned(text, i, minute, 2))
      return std::nullopt;
    if (i < text.size() && text[i] == L':') {
      ++i;
      if (!ReadUnsigned(text, i, second, 2)) return std::nullopt;
    }
    SkipBlanks(text, i);
    // The AM or PM mark is optional; with it the hour must be 1..12, and 12 AM maps to 0 while 12
    // PM stays 12.
    if (i + 1 < text.size() && std::towupper(text[i + 1]) == L'M' &&
        (std::towupper(text[i]) == L'A' || std::towupper(text[i]) == L'P')) {
      if (hour < 1 || hour > 12) return std::nullopt;
      hour = hour % 12 + (std::towupper(text[i]) == L'P' ? 12 : 0);
      i += 2;
      SkipBlanks(text, i);
    }
    if (hour > 23 || minute > 59 || second > 59 || i != text.size()) return std::nullopt;
    fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  } else if (!haveDate) {
    return std::nullopt;
  }
  // Negative days take the time away from the day count, the reverse of DateToText: "12/29/1899
  // 6:00 AM" gives -1.25.
  return days < 0 ? days - fraction : days + fraction;
}

}  // namespace standin::com
