/*
 * Writes a number the way Excel's General format does within a width in characters. Fixed notation
 * is used when it fits and keeps no fewer significant digits than the scientific form. Otherwise
 * the scientific form is used, and number signs appear when neither form fits.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "excelsim/NumberFormat.h"

namespace excelsim {

namespace {

std::string TrimFractionZeros(std::string s) {
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Counts digits from the first nonzero one up to any exponent, less trailing zeros: "0.00120"
// counts 2, and "1.2E+05" counts 2.
int SignificantDigits(const std::string& s) {
  size_t first = s.find_first_of("123456789");
  if (first == std::string::npos) return 0;
  size_t end = s.find_first_of("Ee");
  std::string body = s.substr(first, end == std::string::npos ? std::string::npos : end - first);
  int count = 0;
  for (char c : body)
    if (c >= '0' && c <= '9') ++count;
  while (!body.empty() && (body.back() == '0' || body.back() == '.')) {
    if (body.back() == '0') --count;
    body.pop_back();
  }
  return count;
}

std::string Scientific(double a, int width) {
  int exponent = static_cast<int>(std::floor(std::log10(a)));
  int expDigits = std::abs(exponent) >= 100 ? 3 : 2;
  // The width less the leading digit, the point, the E, the sign and the exponent digits: width 11
  // with a two-digit exponent leaves 5 decimals.
  int decimals = std::max(0, width - 2 - (2 + expDigits));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", decimals, a);
  std::string s = buf;
  size_t e = s.find('E');
  std::string mantissa = TrimFractionZeros(s.substr(0, e));
  // The exponent is read back from the printed text, since rounding can carry into it, and then
  // padded to two or three digits.
  int exp = std::atoi(s.c_str() + e + 1);
  std::snprintf(buf, sizeof buf, "E%c%0*d", exp < 0 ? '-' : '+', expDigits, std::abs(exp));
  return mantissa + buf;
}

}  // namespace

std::wstring FormatGeneral(double value, int width) {
  if (value == 0) return L"0";
  if (!std::isfinite(value)) return L"#NUM!";
  const double a = std::fabs(value);
  const int exponent = static_cast<int>(std::floor(std::log10(a)));
  std::string text;
  if (exponent >= width) {
    text = Scientific(a, width);
  } else {
    // Decimals fill the width after the integer digits and the point: 123.456 at width 11 prints
    // "123.4560000" and trims to "123.456".
    int intDigits = exponent >= 0 ? exponent + 1 : 1;
    int decimals = std::max(0, width - intDigits - 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
    std::string fixed = TrimFractionZeros(buf);
    std::string sci = Scientific(a, width);
    bool overflow = static_cast<int>(fixed.size()) > width;
    // 1.234E-07 at width 11 prints as "0.000000123", which keeps 3 significant digits against 4
    // for "1.234E-07", so the scientific form wins.
    text = (overflow || SignificantDigits(fixed) < SignificantDigits(sci)) ? sci : fixed;
  }
  // Not even the scientific form fits: Excel fills the cell with number signs.
  if (static_cast<int>(text.size()) > width) return std::wstring(std::max(width, 1), L'#');
  // The minus sign is not counted in the width.
  if (value < 0) text.insert(text.begin(), '-');
  return std::wstring(text.begin(), text.end());
}

}  // namespace excelsim
