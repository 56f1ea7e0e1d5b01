/*
 * Converts DECIMAL values to and from long double, 128-bit integers and decimal text. The 96-bit
 * magnitude is treated as one unsigned 128-bit integer, read through MagnitudeOf and written
 * through Make. Scale is the count of digits after the decimal point, so magnitude 125 with scale
 * 1 is 12.5. Make clears the sign of a zero magnitude, so no negative zero is ever produced.
 */
#include "com/DecimalValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace standin::com {

namespace {

using u128 = unsigned __int128;
constexpr int kMaxScale = 28;
constexpr u128 kMax96 = (static_cast<u128>(1) << 96) - 1;

u128 MagnitudeOf(const DECIMAL& value) {
  return (static_cast<u128>(value.Hi32) << 64) | value.Lo64;
}

DECIMAL Make(u128 magnitude, int scale, bool negative) {
  DECIMAL out{};
  out.Lo64 = static_cast<ULONGLONG>(magnitude);
  out.Hi32 = static_cast<ULONG>(magnitude >> 64);
  out.scale = static_cast<BYTE>(scale);
  out.sign = negative && magnitude != 0 ? DECIMAL_NEG : 0;
  return out;
}

}  // namespace

long double DecimalToReal(const DECIMAL& value) {
  long double magnitude = static_cast<long double>(MagnitudeOf(value));
  // Divides by ten once per scale step: magnitude 125 with scale 2 gives 1.25.
  for (int i = 0; i < value.scale; ++i) magnitude /= 10;
  return (value.sign & DECIMAL_NEG) != 0 ? -magnitude : magnitude;
}

bool DecimalFromReal(long double value, DECIMAL& out) {
  if (!std::isfinite(value)) return false;
  if (value == 0) {
    out = Make(0, 0, false);
    return true;
  }
  // 15 significant digits: d.dddddddddddddde±x
  char text[64];
  // %.14Le prints one digit before the point, 14 after it, and a decimal exponent; for 0.125 the
  // text is 1.25000000000000e-01.
  std::snprintf(text, sizeof text, "%.14Le", std::fabs(value));
  u128 magnitude = 0;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p != '.') magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
  // The 15 digits, read as an integer, carry 14 implied decimals, so the scale is 14 minus the
  // exponent. For 0.125 this gives magnitude 125000000000000 with scale 15, and stripping trailing
  // zeros leaves 125 with scale 3.
  int scale = 14 - std::atoi(p + 1);
  while (scale > 0 && magnitude % 10 == 0) {
    magnitude /= 10;
    --scale;
  }
  // A negative scale, as for 1e20, is absorbed by multiplying the magnitude by ten; the conversion
  // fails as soon as the magnitude passes 96 bits.
  for (; scale < 0; ++scale) {
    magnitude *= 10;
    if (magnitude > kMax96) return false;
  }
  // Scales above 28 drop digits with round-half-to-even: magnitude 1235 at scale 29 becomes 124 at
  // scale 28.
  while (scale > kMaxScale) {
    const u128 rest = magnitude % 10;
    magnitude /= 10;
    if (rest > 5 || (rest == 5 && magnitude % 2 == 1)) ++magnitude;
    --scale;
  }
  out = Make(magnitude, scale, value < 0);
  return true;
}

DECIMAL DecimalFromInteger(__int128 value) {
  const bool negative = value < 0;
  return Make(negative ? static_cast<u128>(-value) : static_cast<u128>(value), 0, negative);
}

std::wstring DecimalToText(const DECIMAL& value) {
  u128 magnitude = MagnitudeOf(value);
  std::wstring digits;
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  const size_t scale = value.scale;
  // Leading zeros are padded so that at least one digit precedes the point. Magnitude 5 with scale
  // 3 becomes "0005" and then "0.005".
  if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, L'0');
  if (scale > 0) {
    digits.insert(digits.size() - scale, 1, L'.');
    while (digits.back() == L'0') digits.pop_back();
    if (digits.back() == L'.') digits.pop_back();
  }
  // A zero value gets no minus sign even when its sign bit is set.
  if ((value.sign & DECIMAL_NEG) != 0 && digits != L"0") digits.insert(0, 1, L'-');
  return digits;
}

}  // namespace standin::com
