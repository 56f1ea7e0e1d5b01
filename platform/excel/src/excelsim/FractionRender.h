#pragma once
// Fractions: an optional whole-number part, the numerator, the bar and the denominator (digit
// placeholders or a fixed number), each with the literals around them.

#include <string>
#include <vector>

#include "excelsim/NumberFormatCode.h"

namespace excelsim::detail {

// `slash` is the index of the fraction bar among the tokens; the number is not negative.
std::wstring RenderFractionFormat(const std::vector<Token>& tokens, double a, size_t slash);

}  // namespace excelsim::detail
