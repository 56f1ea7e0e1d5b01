#pragma once
// Digits of a number laid into the placeholders of a format section: whole part, decimals and
// scientific notation.

#include <string>
#include <vector>

#include "excelsim/NumberFormatCode.h"

namespace excelsim::detail {

struct Decimal {
  std::string intPart;   // without leading zeros; empty for zero
  std::string fracPart;  // exactly the requested number of digits
};

// Rounds half up at `decimals` places, working on the 15 significant digits Excel keeps.
Decimal RoundDecimal(double a, int decimals);

inline bool IsDigit(const Token& t) {
  return t.kind == TokenKind::Digit;
}
std::vector<Token> Slice(const std::vector<Token>& tokens, size_t from, size_t to);

// Placeholders right-aligned against the digits; extra digits go to the leftmost placeholder.
std::wstring RenderInteger(const std::vector<Token>& tokens, const std::string& digits, bool thousands);
// A non-negative number through placeholders with an optional decimal point.
std::wstring RenderDecimal(const std::vector<Token>& tokens, double a, bool thousands);
// A non-negative number through a mantissa, E+ or E-, and exponent placeholders.
std::wstring RenderScientific(const std::vector<Token>& tokens, double a, bool thousands);

}  // namespace excelsim::detail
