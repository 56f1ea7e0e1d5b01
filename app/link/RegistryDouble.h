#pragma once

#include <string>

// The text a floating-point option is stored as: the shortest decimal text that reads back to
// exactly the same double, with a full stop as the decimal separator in every locale.
std::wstring FormatRegistryDouble(double value);

// An angle in degrees recovered from a rotation matrix, without the noise of the trigonometry
// (89.99999999999999 becomes 90), so an angle read, turned into a matrix and written again stays the
// same text.
double RoundRecoveredDegrees(double degrees);

// Reads a floating-point option's text the way both deliverables do (wcstod): leading blanks, an
// optional sign, digits and an exponent; a text without a number reads as 0.
double ReadRegistryDouble(const std::wstring& text);

// Like ReadRegistryDouble for a scale value, which must be a positive finite number: any other text
// gives fallback.
double ReadRegistryScale(const std::wstring& text, double fallback);
