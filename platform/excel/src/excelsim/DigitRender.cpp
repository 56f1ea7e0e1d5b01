/*
 * Lays out the digits of a number under a format's digit placeholders. Significant takes 15
 * significant digits through printf. RoundDecimal rounds them into integer and fraction strings
 * for a decimal count and a power-of-ten shift. RenderInteger and RenderFraction place those
 * strings on the tokens before and after the point, and RenderScientific picks an exponent and
 * reuses RenderDecimal for the mantissa.
 */
#include "excelsim/DigitRender.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace excelsim::detail {

namespace {

// Digits after the point, left-aligned; trailing zeros vanish under # and become blanks under ?.
std::wstring RenderFraction(const std::vector<Token>& tokens, const std::string& digits) {
  std::vector<wchar_t> shown;
  std::vector<const Token*> places;
  for (const auto& t : tokens)
    if (IsDigit(t)) places.push_back(&t);
  for (size_t j = 0; j < places.size(); ++j) shown.push_back(static_cast<wchar_t>(digits[j]));
  // Trailing zeros are walked from the right, stopping at the first non-zero digit or 0
  // placeholder: a fraction of 50 under 0# shows 5.
  for (int j = static_cast<int>(places.size()) - 1; j >= 0 && shown[j] == L'0'; --j) {
    wchar_t p = places[j]->text[0];
    if (p == L'0') break;
    shown[j] = p == L'?' ? L' ' : 0;
  }
  std::wstring out;
  size_t j = 0;
  for (const auto& t : tokens) {
    if (!IsDigit(t)) {
      out += t.text;
    } else if (shown[j++]) {
      out += shown[j - 1];
    }
  }
  return out;
}

}  // namespace

namespace {

struct SignificantDigits {
  std::string digits;  // the 15 significant digits Excel keeps
  int exponent;        // of the first digit
};

// %.14e prints one digit, the point and 14 more, so 1234.5 gives digits 123450000000000 and
// exponent 3.
SignificantDigits Significant(double a) {
  // Callers keep values finite; a product that still overflows shows as the largest number.
  if (!std::isfinite(a)) a = std::numeric_limits<double>::max();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", a);
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 14);
  return {digits, std::atoi(std::strchr(buf, 'e') + 1)};
}

}  // namespace

Decimal RoundDecimal(double a, int decimals, int shift) {
  const SignificantDigits significant = Significant(a);
  const std::string& digits = significant.digits;
  // The shift moves the point by that many powers of ten; keep is how many leading digits survive.
  int pointPos = significant.exponent + 1 + shift;
  int keep = pointPos + decimals;
  if (keep < 0) return {"", std::string(decimals, '0')};
  std::string d = digits;
  if (static_cast<int>(d.size()) < keep) d.append(keep - d.size(), '0');
  bool roundUp = keep < static_cast<int>(d.size()) && d[keep] >= '5';
  d.resize(keep);
  // The carry runs through nines and may add a digit: 999.96 to one decimal keeps 9999, rounds on
  // the 6 and becomes 10000 with the point one place later, so 1000.0.
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i < 0) {
      d.insert(d.begin(), '1');
      ++pointPos;
    } else {
      ++d[i];
    }
  }
  Decimal out;
  if (pointPos > 0) {
    out.intPart = d.substr(0, pointPos);
    out.fracPart = d.substr(pointPos);
  } else {
    out.fracPart = std::string(-pointPos, '0') + d;
  }
  size_t nz = out.intPart.find_first_not_of('0');
  // An integer part of all zeros becomes empty, so only 0 placeholders show a zero.
  out.intPart = nz == std::string::npos ? "" : out.intPart.substr(nz);
  return out;
}

std::wstring RenderInteger(const std::vector<Token>& tokens, const std::string& digits, bool thousands) {
  int n = 0;
  for (const auto& t : tokens) n += IsDigit(t);
  const int len = static_cast<int>(digits.size());
  auto digitAt = [&](int k) { return static_cast<wchar_t>(digits[len - 1 - k]); };
  auto separator = [&](int k, wchar_t shown) -> std::wstring {
    // A separator follows every third digit counted from the right, and only after a shown
    // character; after a ? blank it is a space.
    if (!thousands || k <= 0 || k % 3 != 0) return L"";
    if (shown == 0) return L"";
    return shown == L' ' ? L" " : L",";
  };
  std::wstring out;
  int i = 0;
  for (const auto& t : tokens) {
    if (!IsDigit(t)) {
      out += t.text;
      continue;
    }
    int k = n - 1 - i;
    // Digits beyond the placeholders go before the first one: with seven digits 1234567 and four
    // placeholders, 1, 2 and 3 are written here with their separators, and the placeholders add
    // 4,567, giving 1,234,567.
    if (i == 0)
      for (int p = len - 1; p >= n; --p) out += digitAt(p) + separator(p, L'0');
    wchar_t shown = 0;
    if (k < len)
      shown = digitAt(k);
    else if (t.text[0] == L'0')
      shown = L'0';
    else if (t.text[0] == L'?')
      shown = L' ';
    if (shown) out += shown;
    out += separator(k, shown);
    ++i;
  }
  return out;
}

std::vector<Token> Slice(const std::vector<Token>& tokens, size_t from, size_t to) {
  return std::vector<Token>(tokens.begin() + from, tokens.begin() + to);
}

std::wstring RenderDecimal(const std::vector<Token>& tokens, double a, bool thousands, int shift) {
  size_t point = tokens.size();
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Point) {
      point = i;
      break;
    }
  int decimals = 0;
  for (size_t i = point; i < tokens.size(); ++i) decimals += IsDigit(tokens[i]);
  Decimal d = RoundDecimal(a, decimals, shift);
  std::wstring out = RenderInteger(Slice(tokens, 0, point), d.intPart, thousands);
  if (point < tokens.size())
    out += L"." + RenderFraction(Slice(tokens, point + 1, tokens.size()), d.fracPart);
  return out;
}

std::wstring RenderScientific(const std::vector<Token>& tokens, double a, bool thousands, int shift) {
  size_t e = 0;
  while (tokens[e].kind != TokenKind::Exponent) ++e;
  std::vector<Token> mantissa = Slice(tokens, 0, e);
  int intPlaces = 0, decimals = 0;
  bool inFraction = false, hashLead = false;
  for (const auto& t : mantissa) {
    if (t.kind == TokenKind::Point) inFraction = true;
    if (!IsDigit(t)) continue;
    if (inFraction) {
      ++decimals;
    } else {
      if (intPlaces == 0 && t.text[0] == L'#') hashLead = true;
      ++intPlaces;
    }
  }
  intPlaces = std::max(intPlaces, 1);
  int exponent = 0;
  if (a != 0) {
    exponent = Significant(a).exponent + shift;
    // With a leading # and several integer places, the exponent is floored to a multiple of their
    // count: ##0.0E+0 on 12345 takes 4 down to 3, giving 12.3E+3. Otherwise the first digit lands
    // in the last integer place.
    if (hashLead && intPlaces > 1)
      exponent = static_cast<int>(std::floor(exponent / static_cast<double>(intPlaces))) * intPlaces;
    else
      exponent -= intPlaces - 1;
  }
  Decimal d = RoundDecimal(a, decimals, shift - exponent);
  // Rounding can add an integer digit, as when 9.996 under 0.00E+00 becomes 10.00. The exponent
  // then grows by one and the mantissa is rendered again as 1.00.
  if (static_cast<int>(d.intPart.size()) > intPlaces && !hashLead) ++exponent;
  std::wstring out = RenderDecimal(mantissa, a, thousands, shift - exponent);
  int expPlaces = 0;
  std::wstring tail;
  for (size_t i = e + 1; i < tokens.size(); ++i) {
    if (IsDigit(tokens[i]))
      ++expPlaces;
    else
      tail += tokens[i].text;
  }
  out += L"E";
  // A minus shows for any negative exponent; a plus shows only when the exponent token's text is
  // +.
  if (exponent < 0)
    out += L"-";
  else if (tokens[e].text == L"+")
    out += L"+";
  std::wstring digits = std::to_wstring(std::abs(exponent));
  if (static_cast<int>(digits.size()) < expPlaces) digits.insert(0, expPlaces - digits.size(), L'0');
  return out + digits + tail;
}

}  // namespace excelsim::detail
