#pragma once
// A number format code split into its sections and each section into tokens.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace excelsim::detail {

enum class TokenKind {
  Literal,      // text shown as it stands
  Digit,        // 0, # or ?
  Point,        // the decimal point
  Comma,        // thousands separator, scaling or a literal comma (decided by position)
  Percent,      // multiplies by 100 and shows "%"
  Exponent,     // E+ / E- (text holds the sign character)
  Slash,        // fraction bar
  DatePart,     // y, m, d, h, s, and minutes; text holds the lower-case letters
  ElapsedPart,  // [h], [mm], [ss]; text holds the letters
  SubSecond,    // .0, .00, .000 after seconds; count in text length
  AmPm,         // AM/PM or A/P; text holds the code as written
  TextValue,    // @
  General,      // General
};

struct Token {
  TokenKind kind;
  std::wstring text;
};

struct Condition {
  std::wstring op;  // <, <=, >, >=, =, <>
  double value = 0;
  bool Matches(double v) const;
  bool OnlyNegatives() const;
};

struct Section {
  std::vector<Token> tokens;
  std::optional<Condition> condition;
  int colorIndex = 0;
  bool IsDate() const;
  bool HasText() const;
  bool HasGeneral() const;
};

struct FormatCode {
  std::vector<Section> sections;
};

FormatCode ParseFormatCode(const std::wstring& code);

// How many codes ParseFormatCode has read in this process.
std::size_t FormatCodesParsed();

}  // namespace excelsim::detail
