/*
 * Converts text to a double only when the whole text, blanks aside, is one decimal number with an
 * optional sign, fraction and exponent.
 */
#include <cmath>
#include <cwchar>
#include <string>

#include "Mstn/MdlApi/msstring.fdf"

using namespace Bentley;

namespace {

size_t SkipDigits(std::wstring const& text, size_t at) {
  while (at < text.size() && text[at] >= L'0' && text[at] <= L'9') ++at;
  return at;
}

bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t';
}

// The whole text must be one number with optional blanks around it.
bool ParseNumber(std::wstring const& text, double& value) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::wstring number = text.substr(begin, end - begin);
  size_t at = 0;
  if (at < number.size() && (number[at] == L'+' || number[at] == L'-')) ++at;
  size_t intEnd = SkipDigits(number, at);
  size_t digits = intEnd - at;
  at = intEnd;
  if (at < number.size() && number[at] == L'.') {
    size_t fracEnd = SkipDigits(number, at + 1);
    digits += fracEnd - (at + 1);
    at = fracEnd;
  }
  // Digits on either side of the point count, so "5." and ".5" pass but "." or "-" alone fail.
  if (digits == 0) return false;
  if (at < number.size() && (number[at] == L'e' || number[at] == L'E')) {
    size_t expAt = at + 1;
    if (expAt < number.size() && (number[expAt] == L'+' || number[expAt] == L'-')) ++expAt;
    size_t expEnd = SkipDigits(number, expAt);
    // An exponent marker needs digits: "1e" and "1e+" fail.
    if (expEnd == expAt) return false;
    at = expEnd;
  }
  if (at != number.size()) return false;
  value = std::wcstod(number.c_str(), nullptr);
  // Overflowing input such as "1e999" gives infinity and is refused.
  return std::isfinite(value);
}

}  // namespace

StatusInt mdlString_toValue(double* value, WCharCP text) {
  if (!value) return ERROR;
  *value = 0;
  double parsed = 0;
  if (!text || !ParseNumber(text, parsed)) return ERROR;
  *value = parsed;
  return SUCCESS;
}
