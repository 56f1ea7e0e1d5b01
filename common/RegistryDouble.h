#pragma once

#include <string>

// The text a floating-point option is stored as in the registry, by both deliverables: the
// shortest decimal text that reads back to exactly the same double, with a full stop as the decimal
// separator in every locale. Six significant digits ("%g") would turn one third into 0.333333 and
// drift a table's scale or rotation on every edit.
std::wstring FormatRegistryDouble(double value);

// Reads a floating-point option's text the way both deliverables do (wcstod): leading blanks, an
// optional sign, digits and an exponent; a text without a number reads as 0.
double ReadRegistryDouble(const std::wstring& text);
