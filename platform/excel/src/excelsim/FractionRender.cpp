/*
 * Lays a non-negative number into a fraction section. The tokens are cut around the bar into the
 * integer part, the text before the numerator, the numerator, the bar text, the denominator and
 * what follows. The numerator and denominator come from a fixed denominator written as a literal,
 * or else from a search for the closest fraction. Each part then goes through RenderInteger, and
 * blanks stand in for a left-out part where '?' asks for alignment.
 */
#include "excelsim/FractionRender.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "excelsim/DigitRender.h"

namespace excelsim::detail {

std::wstring RenderFractionFormat(const std::vector<Token>& tokens, double a, size_t slash) {
  // Walks back from the bar past literals to the numerator's last placeholder, then over its
  // placeholders; any placeholder further left makes an integer part, as the '#' of "# ?/?".
  size_t numEnd = slash;
  while (numEnd > 0 && !IsDigit(tokens[numEnd - 1])) --numEnd;
  size_t numBegin = numEnd;
  while (numBegin > 0 && IsDigit(tokens[numBegin - 1])) --numBegin;
  size_t intEnd = numBegin;
  while (intEnd > 0 && !IsDigit(tokens[intEnd - 1])) --intEnd;
  const bool hasInteger = intEnd > 0;
  size_t denBegin = slash + 1;
  // The denominator starts at the first placeholder after the bar, or at a literal that begins
  // with a digit, as the 8 of "# ?/8".
  while (denBegin < tokens.size() && !IsDigit(tokens[denBegin]) &&
         !(tokens[denBegin].kind == TokenKind::Literal && std::iswdigit(tokens[denBegin].text[0])))
    ++denBegin;
  size_t denEnd = denBegin;
  long fixedDen = 0;
  std::wstring denTail;
  // A fixed denominator: its leading digits are the number and the rest of the literal prints
  // after it, so "16ths" gives 16 and "ths".
  if (denBegin < tokens.size() && tokens[denBegin].kind == TokenKind::Literal) {
    const std::wstring& lit = tokens[denBegin].text;
    size_t n = 0;
    fixedDen = std::wcstol(lit.c_str(), nullptr, 10);
    while (n < lit.size() && std::iswdigit(lit[n])) ++n;
    denTail = lit.substr(n);
    denEnd = denBegin + 1;
  } else {
    while (denEnd < tokens.size() && IsDigit(tokens[denEnd])) ++denEnd;
  }
  std::vector<Token> intTokens = Slice(tokens, 0, intEnd);
  std::vector<Token> between = Slice(tokens, intEnd, numBegin);
  std::vector<Token> numTokens = Slice(tokens, numBegin, numEnd);
  std::vector<Token> barTokens = Slice(tokens, numEnd, denBegin);
  std::vector<Token> denTokens = Slice(tokens, denBegin, denEnd);
  std::vector<Token> after = Slice(tokens, denEnd, tokens.size());

  // Without an integer part the whole value goes to the numerator: 2.5 through "?/?" becomes 5/2.
  double whole = hasInteger ? std::floor(a) : 0;
  double part = a - whole;
  // Up to four denominator digits, as Excel offers; more placeholders only pad.
  long maxDen = 1;
  if (!fixedDen)
    for (size_t i = 0; i < std::min<size_t>(denTokens.size(), 4); ++i) maxDen = maxDen * 10;
  long bestNum = 0, bestDen = 1;
  // Of the 15 significant digits Excel keeps, a number from 1E+14 on has at most a tenth left: it
  // is shown whole, over 1 or its fixed denominator, as a digit string a long may not hold.
  std::string largeNumerator;
  if (part * std::max(fixedDen, 1L) >= 1e14) {
    largeNumerator = RoundDecimal(part * std::max(fixedDen, 1L), 0).intPart;
    part = 0;
  }
  if (fixedDen) {
    bestDen = fixedDen;
    bestNum = std::lround(part * fixedDen);
  } else {
    double bestErr = 2;
    // Every denominator from 1 up to below 10^digits is tried, and a later one must beat the best
    // error by more than 1e-12, so 0.5 through "?/?" stays 1/2 rather than 2/4.
    for (long den = 1; den < std::max(maxDen, 2L); ++den) {
      long num = std::lround(part * den);
      double err = std::fabs(part - static_cast<double>(num) / den);
      if (err < bestErr - 1e-12) bestErr = err, bestNum = num, bestDen = den;
    }
  }
  // A fraction that rounds to one carries into the whole: 1.99 through "# ?/?" finds 1/1, so it
  // shows 2 with a zero numerator.
  if (hasInteger && bestNum == bestDen) whole += 1, bestNum = 0;
  if (bestNum == 0 && !hasInteger) bestDen = 1;
  const std::string numerator = largeNumerator.empty() ? std::to_string(bestNum) : largeNumerator;

  auto text = [](const std::vector<Token>& ts) {
    std::wstring s;
    for (const auto& t : ts) s += t.text;
    return s;
  };
  auto hasPlace = [](const std::vector<Token>& ts, wchar_t c) {
    for (const auto& t : ts)
      if (IsDigit(t) && t.text[0] == c) return true;
    return false;
  };
  auto renderDen = [&]() {
    if (fixedDen) return std::to_wstring(fixedDen) + denTail;
    std::wstring digits = std::to_wstring(bestDen), prefix, suffix;
    for (size_t i = digits.size(); i < denTokens.size(); ++i) {
      if (denTokens[i].text[0] == L'0') prefix += L'0';
      if (denTokens[i].text[0] == L'?') suffix += L' ';
    }
    return prefix + digits + suffix;
  };
  std::string wholeDigits = RoundDecimal(whole, 0).intPart;
  std::wstring out;
  if (!hasInteger) {
    out = text(between) + RenderInteger(numTokens, numerator, false);
  } else if (bestNum == 0 && !hasPlace(numTokens, L'0')) {
    out = RenderInteger(intTokens, wholeDigits.empty() ? "0" : wholeDigits, false);
    bool blanks = hasPlace(intTokens, L'?') || hasPlace(numTokens, L'?') || hasPlace(denTokens, L'?');
    if (blanks) {
      std::wstring rest = text(between) + text(numTokens) + text(barTokens) + renderDen();
      out += std::wstring(rest.size(), L' ');
    }
    return out + text(after);
  } else {
    // hasInteger means the integer tokens end in a placeholder, so lastInt is always set here.
    const Token* lastInt = nullptr;
    for (const auto& t : intTokens)
      if (IsDigit(t)) lastInt = &t;
    wchar_t place = lastInt->text[0];
    if (!wholeDigits.empty()) {
      out = RenderInteger(intTokens, wholeDigits, false) + text(between);
    } else if (bestNum == 0) {
      out = RenderInteger(intTokens, place == L'#' ? "" : "0", false) + (place == L'#' ? L"" : text(between));
    } else if (place == L'0') {
      out = RenderInteger(intTokens, "", false) + text(between);
    } else {
      bool spaces = place == L'?' || numTokens.front().text[0] == L'?';
      out = RenderInteger(intTokens, "", false) + (spaces ? std::wstring(text(between).size(), L' ') : L"");
    }
    out += RenderInteger(numTokens, numerator, false);
  }
  return out + text(barTokens) + renderDen() + text(after);
}

}  // namespace excelsim::detail
