#include "excelsim/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "excelsim/DateTimeRender.h"
#include "excelsim/NumberFormatCode.h"

namespace excelsim {

using detail::Section;
using detail::Token;
using detail::TokenKind;

namespace {

struct Decimal {
  std::string intPart;   // without leading zeros; empty for zero
  std::string fracPart;  // exactly the requested number of digits
};

// Rounds half up at `decimals` places, working on the 15 significant digits Excel keeps.
Decimal RoundDecimal(double a, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", a);
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 14);
  int pointPos = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  int keep = pointPos + decimals;
  if (keep < 0) return {"", std::string(decimals, '0')};
  std::string d = digits;
  if (static_cast<int>(d.size()) < keep) d.append(keep - d.size(), '0');
  bool roundUp = keep < static_cast<int>(d.size()) && d[keep] >= '5';
  d.resize(keep);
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
  out.intPart = nz == std::string::npos ? "" : out.intPart.substr(nz);
  return out;
}

bool IsDigit(const Token& t) {
  return t.kind == TokenKind::Digit;
}

// Placeholders right-aligned against the digits; extra digits go to the leftmost placeholder.
std::wstring RenderInteger(const std::vector<Token>& tokens, const std::string& digits, bool thousands) {
  int n = 0;
  for (const auto& t : tokens) n += IsDigit(t);
  const int len = static_cast<int>(digits.size());
  auto digitAt = [&](int k) { return static_cast<wchar_t>(digits[len - 1 - k]); };
  auto separator = [&](int k, wchar_t shown) -> std::wstring {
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

// Digits after the point, left-aligned; trailing zeros vanish under # and become blanks under ?.
std::wstring RenderFraction(const std::vector<Token>& tokens, const std::string& digits) {
  std::vector<wchar_t> shown;
  std::vector<const Token*> places;
  for (const auto& t : tokens)
    if (IsDigit(t)) places.push_back(&t);
  for (size_t j = 0; j < places.size(); ++j) shown.push_back(static_cast<wchar_t>(digits[j]));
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

std::vector<Token> Slice(const std::vector<Token>& tokens, size_t from, size_t to) {
  return std::vector<Token>(tokens.begin() + from, tokens.begin() + to);
}

std::wstring RenderDecimal(const std::vector<Token>& tokens, double a, bool thousands) {
  size_t point = tokens.size();
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Point) {
      point = i;
      break;
    }
  int decimals = 0;
  for (size_t i = point; i < tokens.size(); ++i) decimals += IsDigit(tokens[i]);
  Decimal d = RoundDecimal(a, decimals);
  std::wstring out = RenderInteger(Slice(tokens, 0, point), d.intPart, thousands);
  if (point < tokens.size())
    out += L"." + RenderFraction(Slice(tokens, point + 1, tokens.size()), d.fracPart);
  return out;
}

std::wstring RenderScientific(const std::vector<Token>& tokens, double a, bool thousands) {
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
    exponent = static_cast<int>(std::floor(std::log10(a)));
    if (hashLead && intPlaces > 1)
      exponent = static_cast<int>(std::floor(exponent / static_cast<double>(intPlaces))) * intPlaces;
    else
      exponent -= intPlaces - 1;
  }
  Decimal d = RoundDecimal(a / std::pow(10.0, exponent), decimals);
  if (static_cast<int>(d.intPart.size()) > intPlaces && !hashLead) ++exponent;
  std::wstring out = RenderDecimal(mantissa, a / std::pow(10.0, exponent), thousands);
  int expPlaces = 0;
  std::wstring tail;
  for (size_t i = e + 1; i < tokens.size(); ++i) {
    if (IsDigit(tokens[i]))
      ++expPlaces;
    else
      tail += tokens[i].text;
  }
  out += L"E";
  if (exponent < 0)
    out += L"-";
  else if (tokens[e].text == L"+")
    out += L"+";
  std::wstring digits = std::to_wstring(std::abs(exponent));
  if (static_cast<int>(digits.size()) < expPlaces) digits.insert(0, expPlaces - digits.size(), L'0');
  return out + digits + tail;
}

// A fraction: optional whole-number part, numerator, bar, denominator (placeholders or a fixed
// number), each with the literals around them.
std::wstring RenderFractionFormat(const std::vector<Token>& tokens, double a, size_t slash) {
  size_t numEnd = slash;
  while (numEnd > 0 && !IsDigit(tokens[numEnd - 1])) --numEnd;
  size_t numBegin = numEnd;
  while (numBegin > 0 && IsDigit(tokens[numBegin - 1])) --numBegin;
  size_t intEnd = numBegin;
  while (intEnd > 0 && !IsDigit(tokens[intEnd - 1])) --intEnd;
  const bool hasInteger = intEnd > 0;
  size_t denBegin = slash + 1;
  while (denBegin < tokens.size() && !IsDigit(tokens[denBegin]) &&
         !(tokens[denBegin].kind == TokenKind::Literal && std::iswdigit(tokens[denBegin].text[0])))
    ++denBegin;
  size_t denEnd = denBegin;
  long fixedDen = 0;
  std::wstring denTail;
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

  double whole = hasInteger ? std::floor(a) : 0;
  double part = a - whole;
  // Up to four denominator digits, as Excel offers; more placeholders only pad.
  long maxDen = 1;
  if (!fixedDen)
    for (size_t i = 0; i < std::min<size_t>(denTokens.size(), 4); ++i) maxDen = maxDen * 10;
  long bestNum = 0, bestDen = 1;
  if (fixedDen) {
    bestDen = fixedDen;
    bestNum = std::lround(part * fixedDen);
  } else {
    double bestErr = 2;
    for (long den = 1; den < std::max(maxDen, 2L); ++den) {
      long num = std::lround(part * den);
      double err = std::fabs(part - static_cast<double>(num) / den);
      if (err < bestErr - 1e-12) bestErr = err, bestNum = num, bestDen = den;
    }
  }
  if (hasInteger && bestNum == bestDen) whole += 1, bestNum = 0;
  if (bestNum == 0 && !hasInteger) bestDen = 1;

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
    out = text(between) + RenderInteger(numTokens, std::to_string(bestNum), false);
  } else if (bestNum == 0 && !hasPlace(numTokens, L'0')) {
    out = RenderInteger(intTokens, wholeDigits.empty() ? "0" : wholeDigits, false);
    bool blanks = hasPlace(intTokens, L'?') || hasPlace(numTokens, L'?') || hasPlace(denTokens, L'?');
    if (blanks) {
      std::wstring rest = text(between) + text(numTokens) + text(barTokens) + renderDen();
      out += std::wstring(rest.size(), L' ');
    }
    return out + text(after);
  } else {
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
    out += RenderInteger(numTokens, std::to_string(bestNum), false);
  }
  return out + text(barTokens) + renderDen() + text(after);
}

// Commas between digit placeholders group thousands; commas after the last placeholder of a
// number part divide by 1000 each; other commas are text.
std::vector<Token> ResolveCommas(const std::vector<Token>& tokens, bool& thousands, int& scale) {
  std::vector<Token> out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Comma) {
      out.push_back(t);
      continue;
    }
    size_t prev = i;
    while (prev > 0 && tokens[prev - 1].kind == TokenKind::Comma) --prev;
    bool afterDigit = prev > 0 && IsDigit(tokens[prev - 1]);
    bool beforeDigit = i + 1 < tokens.size() && IsDigit(tokens[i + 1]);
    if (afterDigit && beforeDigit)
      thousands = true;
    else if (afterDigit)
      ++scale;
    else
      out.push_back({TokenKind::Literal, L","});
  }
  return out;
}

std::wstring RenderNumberSection(const Section& section, double a) {
  bool thousands = false;
  int scale = 0;
  std::vector<Token> tokens = ResolveCommas(section.tokens, thousands, scale);
  bool anyDigit = false;
  for (auto& t : tokens) {
    if (t.kind == TokenKind::Percent) a *= 100, t.kind = TokenKind::Literal;
    if (t.kind == TokenKind::General) t = {TokenKind::Literal, FormatGeneral(a)};
    anyDigit = anyDigit || IsDigit(t);
  }
  a /= std::pow(1000.0, scale);
  if (!anyDigit) {
    std::wstring out;
    for (const auto& t : tokens) out += t.text;
    return out;
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Exponent) return RenderScientific(tokens, a, thousands);
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Slash) continue;
    bool digitBefore = false, digitAfter = false;
    for (size_t j = 0; j < i; ++j) digitBefore = digitBefore || IsDigit(tokens[j]);
    for (size_t j = i + 1; j < tokens.size(); ++j)
      digitAfter = digitAfter || IsDigit(tokens[j]) ||
                   (j == i + 1 && tokens[j].kind == TokenKind::Literal && std::iswdigit(tokens[j].text[0]));
    if (digitBefore && digitAfter) return RenderFractionFormat(tokens, a, i);
    tokens[i].kind = TokenKind::Literal;
  }
  return RenderDecimal(tokens, a, thousands);
}

// Which section shows a number, and whether the number keeps its minus sign there.
const Section* ChooseSection(const std::vector<Section>& sections, double v, bool& showMinus) {
  size_t numeric = sections.size() >= 4 ? 3 : sections.size();
  if (numeric > 1 && !sections[0].HasText() && sections[numeric - 1].HasText() && sections.size() < 4)
    --numeric;
  showMinus = v < 0;
  if (numeric == 0) return nullptr;
  const bool conditional = sections[0].condition || (numeric > 1 && sections[1].condition);
  if (conditional) {
    if (sections[0].condition && sections[0].condition->Matches(v)) {
      showMinus = v < 0 && !sections[0].condition->OnlyNegatives();
      return &sections[0];
    }
    if (numeric > 1 && (!sections[1].condition || sections[1].condition->Matches(v))) {
      showMinus =
          v < 0 && (sections[1].condition ? !sections[1].condition->OnlyNegatives() : !sections[0].condition);
      return &sections[1];
    }
    if (numeric > 2) return &sections[2];
    return nullptr;
  }
  if (numeric == 1 || v > 0 || (v == 0 && numeric == 2)) return &sections[0];
  if (v < 0) {
    showMinus = false;
    return &sections[1];
  }
  return &sections[2];
}

}  // namespace

bool IsDateFormat(const std::wstring& code) {
  auto parsed = detail::ParseFormatCode(code);
  return !parsed.sections.empty() && parsed.sections[0].IsDate();
}

bool IsCurrencyFormat(const std::wstring& code) {
  auto parsed = detail::ParseFormatCode(code);
  if (parsed.sections.empty() || parsed.sections[0].IsDate()) return false;
  bool symbol = false, digits = false;
  for (const auto& t : parsed.sections[0].tokens) {
    digits = digits || IsDigit(t);
    symbol = symbol || (t.kind == TokenKind::Literal &&
                        t.text.find_first_of(L"$\u00A3\u00A5\u20AC\uFFE5\u20A9\u20B9") != std::wstring::npos);
  }
  return symbol && digits;
}

FormattedText FormatNumber(double value, const std::wstring& code, bool date1904) {
  if (!std::isfinite(value)) return {L"#NUM!", 0};
  auto parsed = detail::ParseFormatCode(code);
  bool showMinus = false;
  const Section* section = ChooseSection(parsed.sections, value, showMinus);
  if (!section) return {L"###########", 0};
  FormattedText result{L"", section->colorIndex};
  if (section->HasText() && !section->IsDate()) {
    result.text = FormatGeneral(value);
    return result;
  }
  if (section->IsDate()) {
    auto rendered = detail::RenderDateTime(*section, value, date1904);
    if (!rendered) return {L"###########", section->colorIndex};
    result.text = *rendered;
    return result;
  }
  bool general = section->tokens.size() == 1 && section->tokens[0].kind == TokenKind::General;
  result.text = general ? FormatGeneral(std::fabs(value)) : RenderNumberSection(*section, std::fabs(value));
  if (showMinus) result.text.insert(result.text.begin(), L'-');
  return result;
}

FormattedText FormatText(const std::wstring& text, const std::wstring& code) {
  auto parsed = detail::ParseFormatCode(code);
  const Section* section = nullptr;
  if (parsed.sections.size() >= 4)
    section = &parsed.sections[3];
  else
    for (const auto& s : parsed.sections)
      if (s.HasText()) section = &s;
  if (!section) return {text, 0};
  FormattedText result{L"", section->colorIndex};
  for (const auto& t : section->tokens) result.text += t.kind == TokenKind::TextValue ? text : t.text;
  return result;
}

}  // namespace excelsim
