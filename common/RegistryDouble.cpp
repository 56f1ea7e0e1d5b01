/*
 * Writes a double with std::to_chars, which gives the shortest round-trip text regardless of
 * locale, and reads it back with wcstod.
 */
#include "common/RegistryDouble.h"

#include <charconv>
#include <cwchar>

std::wstring FormatRegistryDouble(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::wstring(buffer, result.ptr);
}

double ReadRegistryDouble(const std::wstring& text) {
  return std::wcstod(text.c_str(), nullptr);
}
