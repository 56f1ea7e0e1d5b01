/*
 * Formats numbers and text by an Excel number-format code. A section is chosen by the value's sign
 * or by its conditions. The number then goes to date and time, General, scientific, fraction or
 * decimal rendering, with percent signs and scaling commas kept as a power of ten.
 * ParsedNumberFormat parses a code once for repeated use, while the free functions parse on every
 * call.
 */
#include "excelsim/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>

#include "excelsim/DateTimeRender.h"
#include "excelsim/DigitRender.h"
#include "excelsim/FractionRender.h"
#include "excelsim/NumberFormatCode.h"

namespace excelsim {

using detail::IsDigit;
using detail::Section;
using detail::Token;
using detail::TokenKind;

namespace {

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
    // Walks back to the first comma of a run, so each comma of "0,," sees the placeholder before
    // it: "#,##0,," groups thousands and divides by 10^6.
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

// a × 10^shift as a double, the largest double where that is out of range.
double Scaled(double a, int shift) {
  // Only the fraction path here takes the scaled value as a plain double.
  const double scaled = a * std::pow(10.0, shift);
  return std::isfinite(scaled) ? scaled : std::numeric_limits<double>::max();
}

std::wstring RenderNumberSection(const Section& section, double a) {
  bool thousands = false;
  int scale = 0;
  std::vector<Token> tokens = ResolveCommas(section.tokens, thousands, scale);
  bool anyDigit = false;
  // Each percent sign multiplies by 100 and each scaling comma divides by 1000: kept as a power of
  // ten beside the value, since 1E+307 shown as a percentage is beyond any double.
  int shift = 0;
  for (auto& t : tokens) {
    if (t.kind == TokenKind::Percent) shift += 2, t.kind = TokenKind::Literal;
    // A General token among others shows the value scaled by the percent signs met before it, not
    // by later ones or by scaling commas.
    if (t.kind == TokenKind::General) t = {TokenKind::Literal, FormatGeneral(a * std::pow(10.0, shift))};
    anyDigit = anyDigit || IsDigit(t);
  }
  shift -= 3 * scale;
  // A section without digit placeholders shows its literals alone.
  if (!anyDigit) {
    std::wstring out;
    for (const auto& t : tokens) out += t.text;
    return out;
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Exponent) return detail::RenderScientific(tokens, a, thousands, shift);
  }
  // A slash is a fraction bar only with a placeholder before it and, after it, a placeholder or a
  // literal starting with a digit; any other slash prints as text.
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Slash) continue;
    bool digitBefore = false, digitAfter = false;
    for (size_t j = 0; j < i; ++j) digitBefore = digitBefore || IsDigit(tokens[j]);
    for (size_t j = i + 1; j < tokens.size(); ++j)
      digitAfter = digitAfter || IsDigit(tokens[j]) ||
                   (j == i + 1 && tokens[j].kind == TokenKind::Literal && std::iswdigit(tokens[j].text[0]));
    if (digitBefore && digitAfter) return detail::RenderFractionFormat(tokens, Scaled(a, shift), i);
    tokens[i].kind = TokenKind::Literal;
  }
  return detail::RenderDecimal(tokens, a, thousands, shift);
}

// Which section shows a number, and whether the number keeps its minus sign there.
const Section* ChooseSection(const std::vector<Section>& sections, double v, bool& showMinus) {
  // Up to three sections serve numbers. With fewer than four, a last section holding a text
  // placeholder belongs to text unless the first one holds one too, so "0;@" has one numeric
  // section.
  size_t numeric = sections.size() >= 4 ? 3 : sections.size();
  if (numeric > 1 && !sections[0].HasText() && sections[numeric - 1].HasText() && sections.size() < 4)
    --numeric;
  showMinus = v < 0;
  if (numeric == 0) return nullptr;
  // With conditions, the first section's test comes first, then the second (which matches
  // everything when it has none), then the third as a fallback. A second section without a
  // condition drops the minus here, since the first then has one.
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
  // Without conditions, positives take the first section, and so does zero when there are two.
  // Negatives take the second without a minus, so "0;(0)" shows -5 as "(5)". Zero with three
  // sections takes the third.
  if (numeric == 1 || v > 0 || (v == 0 && numeric == 2)) return &sections[0];
  if (v < 0) {
    showMinus = false;
    return &sections[1];
  }
  return &sections[2];
}

bool IsCurrencySymbol(wchar_t c) {
  return c == L'$' || c == L'\u20AC' || c == L'\u00A3' || c == L'\u00A5';
}

// A currency symbol outside quotes, one quoted alone, or a "[$...]" locale currency.
bool ShowsCurrency(const std::wstring& code) {
  for (size_t i = 0; i < code.size(); ++i) {
    wchar_t c = code[i];
    if (c == L'"') {
      // A quoted literal counts when it is a currency symbol alone, blanks aside, as in "$"#,##0.00.
      const size_t close = code.find(L'"', i + 1);
      if (close == std::wstring::npos) return false;
      const size_t first = code.find_first_not_of(L' ', i + 1);
      // Counts when the first and last non-blank characters inside the quotes are the same single
      // currency symbol.
      if (first < close && first == code.find_last_not_of(L' ', close - 1) && IsCurrencySymbol(code[first]))
        return true;
      i = close;
      continue;
    }
    if (c == L'\\') {
      ++i;
      continue;
    }
    if (c == L'[' && i + 1 < code.size() && code[i + 1] == L'$') {
      // "[$€-407]" names a symbol; "[$-409]" only a locale.
      if (i + 2 < code.size() && code[i + 2] != L'-' && code[i + 2] != L']') return true;
    }
    if (c == L'[') {
      const size_t close = code.find(L']', i);
      if (close == std::wstring::npos) return false;
      i = close;
      continue;
    }
    if (IsCurrencySymbol(c)) return true;
  }
  return false;
}

}  // namespace

ParsedNumberFormat::ParsedNumberFormat(const std::wstring& code)
    : m_code(std::make_unique<detail::FormatCode>(detail::ParseFormatCode(code))),
      m_currency(ShowsCurrency(code)) {}

ParsedNumberFormat::~ParsedNumberFormat() = default;

bool ParsedNumberFormat::IsDate() const {
  return !m_code->sections.empty() && m_code->sections[0].IsDate();
}

FormattedText ParsedNumberFormat::Number(double value, bool date1904, int cellCharacters) const {
  if (!std::isfinite(value)) return {L"#NUM!", 0};
  // Excel holds no number smaller in size than the smallest normal double: such a value is 0.
  if (std::fabs(value) < std::numeric_limits<double>::min()) value = 0;
  bool showMinus = false;
  const Section* section = ChooseSection(m_code->sections, value, showMinus);
  // No section takes this value, so the cell shows number signs.
  if (!section) return {L"###########", 0, true};
  FormattedText result{L"", section->colorIndex};
  // A numeric section that also holds a text placeholder shows the signed value in General.
  if (section->HasText() && !section->IsDate()) {
    result.text = FormatGeneral(value);
    return result;
  }
  if (section->IsDate()) {
    auto rendered = detail::RenderDateTime(*section, value, date1904);
    if (!rendered) return {L"###########", section->colorIndex, true};
    result.text = *rendered;
    return result;
  }
  bool general = section->tokens.size() == 1 && section->tokens[0].kind == TokenKind::General;
  // The minus sign takes one of the cell's characters.
  int width = std::min(kGeneralWidth, cellCharacters - (showMinus ? 1 : 0));
  result.text =
      general ? FormatGeneral(std::fabs(value), width) : RenderNumberSection(*section, std::fabs(value));
  // A number-sign fill gets no minus.
  if (showMinus && result.text.front() != L'#') result.text.insert(result.text.begin(), L'-');
  return result;
}

FormattedText ParsedNumberFormat::Text(const std::wstring& text) const {
  const auto& sections = m_code->sections;
  const Section* section = nullptr;
  // The fourth section serves text when there is one; otherwise the last section holding a text
  // placeholder does, and with none the text shows unchanged.
  if (sections.size() >= 4)
    section = &sections[3];
  else
    for (const auto& s : sections)
      if (s.HasText()) section = &s;
  if (!section) return {text, 0};
  FormattedText result{L"", section->colorIndex};
  // Each text placeholder becomes the text itself; other tokens print as written.
  for (const auto& t : section->tokens) result.text += t.kind == TokenKind::TextValue ? text : t.text;
  return result;
}

std::size_t NumberFormatCodesRead() {
  return detail::FormatCodesParsed();
}

FormattedText FormatNumber(double value, const std::wstring& code, bool date1904, int cellCharacters) {
  return ParsedNumberFormat(code).Number(value, date1904, cellCharacters);
}

FormattedText FormatText(const std::wstring& text, const std::wstring& code) {
  return ParsedNumberFormat(code).Text(text);
}

bool IsDateFormat(const std::wstring& code) {
  return ParsedNumberFormat(code).IsDate();
}

}  // namespace excelsim
