/*
 * Turns a number format code into a FormatCode. SplitSections cuts the code at semicolons that are
 * not escaped, quoted or bracketed. ParseSection then reads each piece left to right into tokens,
 * handing bracketed parts to ParseBracket and deciding whether an "m" means month or minutes, both
 * while reading and in a final pass. Adjacent literal text is merged into one Literal token. The
 * Condition and Section members answer questions over the finished tokens, and a process-wide
 * atomic counter records how many codes were parsed.
 */
#include "excelsim/NumberFormatCode.h"

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <map>

namespace excelsim::detail {

namespace {

// Atomic, so codes parsed on several threads are counted without a lock; FormatCodesParsed reads
// it.
std::atomic<std::size_t> g_codesParsed{0};

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

bool StartsWithNoCase(const std::wstring& s, size_t pos, const std::wstring& prefix) {
  // Callers pass pos below s.size(), so the subtraction cannot wrap. The size check keeps a short
  // tail such as "gen" from matching "general". prefix must already be lower case, because only
  // the slice of s is lowered.
  if (s.size() - pos < prefix.size()) return false;
  return Lower(s.substr(pos, prefix.size())) == prefix;
}

// Splits at semicolons that are not inside quotes, brackets or escapes.
std::vector<std::wstring> SplitSections(const std::wstring& code) {
  // Starts with one empty part, so an empty code yields one empty section, and "0;" yields two
  // sections, the second empty.
  std::vector<std::wstring> parts(1);
  bool quoted = false;
  bool bracket = false;
  for (size_t i = 0; i < code.size(); ++i) {
    wchar_t c = code[i];
    // Outside quotes and brackets, a backslash, underscore or asterisk carries the next character
    // with it, so "\;" stays inside the section. As the last character of the code it is kept as
    // itself.
    if (!quoted && !bracket && (c == L'\\' || c == L'_' || c == L'*') && i + 1 < code.size()) {
      parts.back() += c;
      parts.back() += code[++i];
      continue;
    }
    // A quote inside brackets does not toggle quoting, and a bracket inside quotes does not open,
    // so a semicolon in either stays as text of the section.
    if (c == L'"' && !bracket) quoted = !quoted;
    if (!quoted && c == L'[') bracket = true;
    if (!quoted && c == L']') bracket = false;
    if (c == L';' && !quoted && !bracket) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

// Function-local static, so the table is built once on first use and maps the eight named colours
// to indexes 1 to 8.
const std::map<std::wstring, int>& ColorNames() {
  static const std::map<std::wstring, int> names = {{L"black", 1},   {L"white", 2}, {L"red", 3},
                                                    {L"green", 4},   {L"blue", 5},  {L"yellow", 6},
                                                    {L"magenta", 7}, {L"cyan", 8}};
  return names;
}

// A bracketed part: colour, condition, elapsed time, currency or locale.
void ParseBracket(const std::wstring& inner, Section& section) {
  // Matching uses the lower-cased copy, so "[Red]" and "[RED]" are the same; only the currency
  // symbol below is taken from the original to keep its case.
  std::wstring low = Lower(inner);
  if (auto it = ColorNames().find(low); it != ColorNames().end()) {
    section.colorIndex = it->second;
    return;
  }
  // "[Color10]" gives 10: the digits after the five letters are read with wcstol and clamped to
  // 0..56, and a bracket with no digits gives 0.
  if (low.rfind(L"color", 0) == 0) {
    section.colorIndex = std::clamp(static_cast<int>(std::wcstol(low.c_str() + 5, nullptr, 10)), 0, 56);
    return;
  }
  // One or two operator characters: "[<=100]" gives op "<=" and value 100, and "[<>0]" gives "<>"
  // and 0. A later condition bracket in the same section replaces an earlier one.
  if (!low.empty() && (low[0] == L'<' || low[0] == L'>' || low[0] == L'=')) {
    size_t n = 1;
    if (low.size() > 1 && (low[1] == L'=' || low[1] == L'>')) n = 2;
    Condition cond;
    cond.op = low.substr(0, n);
    cond.value = std::wcstod(low.c_str() + n, nullptr);
    section.condition = cond;
    return;
  }
  // Only a run of one repeated letter counts as elapsed time: "[hh]" passes, while "[hm]" falls
  // through and adds nothing.
  if (!low.empty() && (low[0] == L'h' || low[0] == L'm' || low[0] == L's') &&
      std::all_of(low.begin(), low.end(), [&](wchar_t c) { return c == low[0]; })) {
    section.tokens.push_back({TokenKind::ElapsedPart, low});
    return;
  }
  // The currency symbol is the text between '$' and the first '-', or the rest if there is no
  // dash: "[$€-xx]" gives "€", and "[$-xx]" adds nothing.
  if (!inner.empty() && inner[0] == L'$') {
    size_t dash = inner.find(L'-');
    std::wstring symbol = inner.substr(1, dash == std::wstring::npos ? std::wstring::npos : dash - 1);
    if (!symbol.empty()) section.tokens.push_back({TokenKind::Literal, symbol});
  }
  // Locale ids, calendar and digit-shape codes change nothing here.
}

// "m" right after hours or seconds means minutes.
bool FollowsHourOrSecond(const std::vector<Token>& tokens) {
  // Scans back past literals and other tokens to the nearest date or elapsed token, so "h:mm"
  // reads as minutes while "d mm" does not.
  for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
    if (it->kind == TokenKind::DatePart || it->kind == TokenKind::ElapsedPart)
      return it->text[0] == L'h' || it->text[0] == L's';
  }
  return false;
}

// Unlike the scan above, any non-literal token between the seconds and the point stops the search:
// "ss.00" counts, but "ss0.00" does not, because the Digit intervenes.
bool LastDateIsSecond(const std::vector<Token>& tokens) {
  for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
    if (it->kind == TokenKind::DatePart || it->kind == TokenKind::ElapsedPart) return it->text[0] == L's';
    if (it->kind != TokenKind::Literal) return false;
  }
  return false;
}

// After the whole section is read: an "m" run followed by seconds means minutes.
void MarkMinutesBeforeSeconds(std::vector<Token>& tokens) {
  // Only month runs of one or two letters are candidates; "mmm" names a month and is left alone.
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::DatePart || tokens[i].text[0] != L'm' || tokens[i].text.size() > 2)
      continue;
    // Only the next date or elapsed token decides: "mm:ss" becomes "nn" plus "ss", while in "mm/dd
    // ss" the "dd" ends the search and the month stays.
    for (size_t j = i + 1; j < tokens.size(); ++j) {
      if (tokens[j].kind == TokenKind::DatePart || tokens[j].kind == TokenKind::ElapsedPart) {
        if (tokens[j].text[0] == L's') tokens[i].text = std::wstring(tokens[i].text.size(), L'n');
        break;
      }
    }
  }
}

Section ParseSection(const std::wstring& s) {
  Section section;
  auto& tokens = section.tokens;
  // Appends to a trailing Literal instead of adding a token, so "\a\b" becomes the single Literal
  // "ab".
  auto literal = [&](std::wstring text) {
    if (!tokens.empty() && tokens.back().kind == TokenKind::Literal)
      tokens.back().text += text;
    else
      tokens.push_back({TokenKind::Literal, std::move(text)});
  };
  for (size_t i = 0; i < s.size(); ++i) {
    wchar_t c = s[i];
    wchar_t lc = static_cast<wchar_t>(std::towlower(c));
    if (c == L'"') {
      size_t end = s.find(L'"', i + 1);
      // An unclosed quote runs to the end of the section.
      if (end == std::wstring::npos) end = s.size();
      literal(s.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == L'\\' && i + 1 < s.size()) {
      literal(std::wstring(1, s[++i]));
    } else if (c == L'_' && i + 1 < s.size()) {
      ++i;
      literal(L" ");
    } else if (c == L'*' && i + 1 < s.size()) {
      ++i;  // a fill character repeats to the cell's width; the text itself holds none
    } else if (c == L'[') {
      // An unclosed bracket takes the rest of the section. Setting i to end lets the loop's ++i
      // step past the ']'.
      size_t end = s.find(L']', i);
      if (end == std::wstring::npos) end = s.size();
      ParseBracket(s.substr(i + 1, end - i - 1), section);
      i = end;
    } else if (c == L'0' || c == L'#' || c == L'?') {
      tokens.push_back({TokenKind::Digit, std::wstring(1, c)});
    } else if (c == L'.') {
      // "ss.000" yields SubSecond "000", its length giving the digit count; any other point is a
      // decimal Point token.
      if (LastDateIsSecond(tokens) && i + 1 < s.size() && s[i + 1] == L'0') {
        size_t n = 0;
        while (i + 1 < s.size() && s[i + 1] == L'0') ++i, ++n;
        tokens.push_back({TokenKind::SubSecond, std::wstring(n, L'0')});
      } else {
        tokens.push_back({TokenKind::Point, L"."});
      }
    } else if (c == L',') {
      tokens.push_back({TokenKind::Comma, L","});
    } else if (c == L'%') {
      tokens.push_back({TokenKind::Percent, L"%"});
    } else if ((c == L'E' || c == L'e') && i + 1 < s.size() && (s[i + 1] == L'+' || s[i + 1] == L'-')) {
      tokens.push_back({TokenKind::Exponent, std::wstring(1, s[++i])});
    } else if (c == L'/') {
      tokens.push_back({TokenKind::Slash, L"/"});
      // A denominator that starts with 1-9 is a fixed number: its zeros ("/10", "/100") are its
      // own digits, not placeholders.
      if (i + 1 < s.size() && s[i + 1] >= L'1' && s[i + 1] <= L'9') {
        size_t n = 1;
        while (i + 1 + n < s.size() && std::iswdigit(s[i + 1 + n])) ++n;
        tokens.push_back({TokenKind::Literal, s.substr(i + 1, n)});
        i += n;
      }
    } else if (c == L'@') {
      tokens.push_back({TokenKind::TextValue, L"@"});
    } else if (StartsWithNoCase(s, i, L"general")) {
      tokens.push_back({TokenKind::General, L""});
      i += 6;
    } else if (StartsWithNoCase(s, i, L"am/pm")) {
      tokens.push_back({TokenKind::AmPm, s.substr(i, 5)});
      // Skips five letters for "am/pm", three for "a/p"; the text keeps its written case.
      i += 4;
    } else if (StartsWithNoCase(s, i, L"a/p")) {
      tokens.push_back({TokenKind::AmPm, s.substr(i, 3)});
      i += 2;
    } else if (lc == L'y' || lc == L'm' || lc == L'd' || lc == L'h' || lc == L's' || lc == L'e') {
      // Counts the run case-insensitively, so "MMM" gives n of 3.
      size_t n = 1;
      while (i + n < s.size() && static_cast<wchar_t>(std::towlower(s[i + n])) == lc) ++n;
      // An "e" run of any length becomes "yyyy".
      wchar_t letter = lc == L'e' ? L'y' : lc;
      // "n" marks minutes; runs of three or more letters are always months.
      if (letter == L'm' && n <= 2 && FollowsHourOrSecond(tokens)) letter = L'n';
      tokens.push_back({TokenKind::DatePart, std::wstring(lc == L'e' ? 4 : n, letter)});
      i += n - 1;
    } else if (lc == L'b' || lc == L'g') {
      // Buddhist year and era codes: not shown by this stand-in
    } else {
      literal(std::wstring(1, c));
    }
  }
  // Must run after every token exists, since it looks ahead to seconds read later.
  MarkMinutesBeforeSeconds(tokens);
  return section;
}

}  // namespace

bool Condition::Matches(double v) const {
  // op comes from ParseBracket; anything not listed, including "=", tests equality.
  if (op == L"<") return v < value;
  if (op == L"<=") return v <= value;
  if (op == L">") return v > value;
  if (op == L">=") return v >= value;
  if (op == L"<>") return v != value;
  return v == value;
}

bool Condition::OnlyNegatives() const {
  // True only when every matching value is negative: "[<0]" or "[<=-1]". "[<=0]" also admits 0, so
  // it gives false.
  return (op == L"<" && value <= 0) || (op == L"<=" && value < 0);
}

bool Section::IsDate() const {
  // A single date, elapsed or AM/PM token makes the whole section a date section.
  return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
    return t.kind == TokenKind::DatePart || t.kind == TokenKind::ElapsedPart || t.kind == TokenKind::AmPm;
  });
}

bool Section::HasText() const {
  return std::any_of(tokens.begin(), tokens.end(),
                     [](const Token& t) { return t.kind == TokenKind::TextValue; });
}

bool Section::HasGeneral() const {
  return std::any_of(tokens.begin(), tokens.end(),
                     [](const Token& t) { return t.kind == TokenKind::General; });
}

FormatCode ParseFormatCode(const std::wstring& code) {
  // Counted on every call, before parsing.
  ++g_codesParsed;
  FormatCode result;
  // Sections keep the order in which they were written in the code.
  for (const auto& part : SplitSections(code)) result.sections.push_back(ParseSection(part));
  return result;
}

std::size_t FormatCodesParsed() {
  return g_codesParsed;
}

}  // namespace excelsim::detail
