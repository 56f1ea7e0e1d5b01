#include "app/link/RegistryDouble.h"

#include <charconv>
#include <cmath>
#include <cwchar>

double RoundRecoveredDegrees(double degrees) {
  // Twelve significant digits keep every angle a user types and drop the last bits' noise.
  constexpr int kSignificantDigits = 12;
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::general, kSignificantDigits);
  double rounded = degrees;
  std::from_chars(buffer, written.ptr, rounded);
  return rounded;
}

double ReadRegistryScale(const std::wstring& text, double fallback) {
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value) || value <= 0.0) return fallback;
  return value;
}
