#pragma once

#include <string>

#include "common/RegistryDouble.h"

// An angle in degrees recovered from a rotation matrix, without the noise of the trigonometry
// (89.99999999999999 becomes 90), so an angle read, turned into a matrix and written again stays the
// same text.
double RoundRecoveredDegrees(double degrees);

// Like ReadRegistryDouble for a scale value, which must be a positive finite number: any other text
// gives fallback.
double ReadRegistryScale(const std::wstring& text, double fallback);
