/*
 * Renders a number as a date, time or elapsed time under one parsed format section. A first pass
 * over the tokens finds the sub-second width, any AM/PM marker and any elapsed parts. The value is
 * then rounded once to whole ticks and split into days and time of day. A second pass writes each
 * token, taking date parts from the serial date.
 */
#include "excelsim/DateTimeRender.h"

#include <cmath>
#include <cwctype>

#include "excelsim/SerialDate.h"

namespace excelsim::detail {

namespace {

const wchar_t* const kMonths[] = {L"January",   L"February", L"March",    L"April",
                                  L"May",       L"June",     L"July",     L"August",
                                  L"September", L"October",  L"November", L"December"};
const wchar_t* const kDays[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                L"Thursday", L"Friday", L"Saturday"};

// Pads with leading zeros up to the width but never cuts a longer number.
std::wstring Padded(long long n, size_t width) {
  std::wstring s = std::to_wstring(n);
  if (s.size() < width) s.insert(0, width - s.size(), L'0');
  return s;
}

bool IsElapsed(const Token& t) {
  return t.kind == TokenKind::ElapsedPart;
}

}  // namespace

std::optional<std::wstring> RenderDateTime(const Section& section, double value, bool date1904) {
  int subDigits = 0;
  bool twelveHour = false, elapsed = false;
  std::wstring elapsedUnits;  // after [h], a plain h shows the elapsed hours too
  for (const auto& t : section.tokens) {
    // An elapsed minute part is stored as n, the letter the date parts use for minutes.
    if (t.kind == TokenKind::ElapsedPart) elapsedUnits += t.text[0] == L'm' ? L'n' : t.text[0];
    if (t.kind == TokenKind::SubSecond) subDigits = std::max(subDigits, static_cast<int>(t.text.size()));
    if (t.kind == TokenKind::AmPm) twelveHour = true;
    if (IsElapsed(t)) elapsed = true;
  }
  subDigits = std::min(subDigits, 3);
  const bool negative = value < 0;
  // The 1900 date system has no negative date or time; the 1904 one shows a negative elapsed time
  // with its sign.
  if (negative && (!elapsed || !date1904)) return std::nullopt;
  const double scale = std::pow(10.0, subDigits);
  // Beyond any date or count of hours Excel shows: its ticks would not fit a whole number.
  if (std::fabs(value) * 86400.0 * scale >= 9e18) return std::nullopt;
  // Whole units of the smallest shown fraction of a second, rounded as Excel rounds the display.
  const long long ticks = std::llround(std::fabs(value) * 86400.0 * scale);
  const long long seconds = ticks / static_cast<long long>(scale);
  const long long fraction = ticks % static_cast<long long>(scale);
  const long long days = seconds / 86400;
  if (!elapsed && days > 2958465) return std::nullopt;
  const long long secOfDay = seconds % 86400;
  const long long hour = secOfDay / 3600, minute = secOfDay / 60 % 60, second = secOfDay % 60;
  const DateParts date = SerialToDate(days, date1904);

  std::wstring out = negative ? L"-" : L"";
  for (const auto& t : section.tokens) {
    const size_t n = t.text.size();
    switch (t.kind) {
      case TokenKind::ElapsedPart:
        // Elapsed parts show totals rather than parts of a day: an elapsed hour part shows 36 for
        // 1.5 days.
        if (t.text[0] == L'h') out += Padded(seconds / 3600, n);
        if (t.text[0] == L'm') out += Padded(seconds / 60, n);
        if (t.text[0] == L's') out += Padded(seconds, n);
        break;
      case TokenKind::DatePart:
        switch (t.text[0]) {
          case L'y':
            out += n <= 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4);
            break;
          case L'm':
            // One or two m give the month number, three give its short name, five its first
            // letter, and four or more than five the full name.
            if (n <= 2)
              out += Padded(date.month, n);
            else if (n == 3)
              out += std::wstring(kMonths[date.month - 1]).substr(0, 3);
            else if (n == 5)
              out += std::wstring(1, kMonths[date.month - 1][0]);
            else
              out += kMonths[date.month - 1];
            break;
          case L'd':
            if (n <= 2)
              out += Padded(date.day, n);
            else if (n == 3)
              out += std::wstring(kDays[date.weekday]).substr(0, 3);
            else
              out += kDays[date.weekday];
            break;
          case L'h': {
            if (elapsedUnits.find(L'h') != std::wstring::npos) {
              out += Padded(seconds / 3600, n);
              break;
            }
            // Under AM/PM, hour 0 shows as 12 and hour 13 as 1.
            long long h = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += Padded(h, std::min<size_t>(n, 2));
            break;
          }
          case L'n':
            out += Padded(minute, std::min<size_t>(n, 2));
            break;
          case L's':
            if (elapsedUnits.find(L's') != std::wstring::npos) {
              out += Padded(seconds, n);
              break;
            }
            out += Padded(second, std::min<size_t>(n, 2));
            break;
        }
        break;
      case TokenKind::SubSecond: {
        // The fraction is padded to the widest sub-second part and then cut to this one: with two
        // digits kept and fraction 5, a one-digit part shows .0.
        std::wstring digits = Padded(fraction, subDigits);
        out += L"." + digits.substr(0, n);
        break;
      }
      case TokenKind::AmPm: {
        const bool pm = hour >= 12;
        // A five-character marker shows AM or PM; a shorter one shows A or P in the case of its
        // own first letter.
        if (n == 5) {
          out += pm ? L"PM" : L"AM";
        } else {
          wchar_t c = pm ? L'P' : L'A';
          out += std::iswlower(t.text[0]) ? static_cast<wchar_t>(std::towlower(c)) : c;
        }
        break;
      }
      default:
        // Literals and any other token kind are copied as written.
        out += t.text;
    }
  }
  return out;
}

}  // namespace excelsim::detail
