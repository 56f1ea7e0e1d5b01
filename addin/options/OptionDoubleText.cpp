/*
 * The 64-character buffer holds any double's shortest to_chars text.
 */
#include "addin/options/OptionDoubleText.h"

#include <charconv>

std::wstring FormatOptionDouble(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::wstring(buffer, result.ptr);
}
