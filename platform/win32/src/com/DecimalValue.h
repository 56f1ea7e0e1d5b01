#pragma once
// DECIMAL values: a 96-bit magnitude, a sign and a power-of-ten scale.

#include <oaidl.h>

#include <string>

namespace standin::com {

long double DecimalToReal(const DECIMAL& value);
// The value to 15 significant digits, as automation converts a double. False when it does not
// fit in 96 bits.
bool DecimalFromReal(long double value, DECIMAL& out);
DECIMAL DecimalFromInteger(__int128 value);
// Plain decimal digits with a "." only where the value has a fraction ("-12.5", "3").
std::wstring DecimalToText(const DECIMAL& value);

}  // namespace standin::com
