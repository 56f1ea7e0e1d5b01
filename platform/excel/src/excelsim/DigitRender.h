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

// Rounds a × 10^shift half up at `decimals` places, working on the 15 significant digits Excel
// keeps. The shift moves the decimal point in those digits, so a percent sign or a thousands
// scaling never takes the number out of the range of a double.
Decimal RoundDecimal(double a, int decimals, int shift = 0);

inline bool IsDigit(const Token& t) {
  return t.kind == TokenKind::Digit;
}
std::vector<Token> Slice(const std::vector<Token>& tokens, size_t from, size_t to);

// Placeholders right-aligned against the digits; extra digits go to the leftmost placeholder.
std::wstring RenderInteger(const std::vector<Token>& tokens, const std::string& digits, bool thousands);
// A non-negative number a × 10^shift through placeholders with an optional decimal point.
std::wstring RenderDecimal(const std::vector<Token>& tokens, double a, bool thousands, int shift);
// A non-negative number a × 10^shift through a mantissa, E+ or E-, and exponent placeholders.
std::wstring RenderScientific(const std::vector<Token>& tokens, double a, bool thousands, int shift);

}  // namespace excelsim::detail
