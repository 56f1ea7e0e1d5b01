/*
 * Converts between std::wstring, with one wchar_t per code point, and UTF-16 units and
 * little-endian bytes. ToUtf16 and FromUtf16 do the surrogate arithmetic. Utf16Length and
 * CutToUtf16Units count in the same units, so a text can be cut to fit a fixed field before
 * ToUtf16LeBytes writes it.
 */
#include "common/Utf16Text.h"

namespace {

bool IsHighSurrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(std::uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
bool NeedsPair(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  // Only code points U+10000..U+10FFFF take two units; every other value is written as one.
  return code > 0xFFFF && code <= 0x10FFFF;
}

}  // namespace

std::u16string ToUtf16(std::wstring_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (NeedsPair(c)) {
      // For U+1F600, 0x1F600 - 0x10000 = 0xF600. Its top ten bits, 0x3D, give 0xD83D, and its low
      // ten bits, 0x200, give 0xDE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      // Beyond U+10FFFF nothing is valid; keep the low unit rather than fail the whole text.
      units.push_back(static_cast<char16_t>(code & 0xFFFF));
    }
  }
  return units;
}

std::wstring FromUtf16(std::u16string_view units) {
  std::wstring text;
  text.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    // A high surrogate joins only with a low surrogate right after it. Any other surrogate unit is
    // copied as a character of its own.
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
      ++i;
    } else {
      text.push_back(static_cast<wchar_t>(unit));
    }
  }
  return text;
}

size_t Utf16Length(std::wstring_view text) {
  size_t units = 0;
  for (wchar_t c : text) units += NeedsPair(c) ? 2 : 1;
  return units;
}

std::wstring CutToUtf16Units(std::wstring_view text, size_t maxUnits) {
  size_t units = 0;
  size_t kept = 0;
  for (wchar_t c : text) {
    const size_t width = NeedsPair(c) ? 2 : 1;
    // Stops at the first character that does not fit. With "ab" followed by U+1F600 and maxUnits
    // 3, the pair would need units 3 and 4, so only "ab" is kept.
    if (units + width > maxUnits) break;
    units += width;
    ++kept;
  }
  return std::wstring(text.substr(0, kept));
}

std::vector<BYTE> ToUtf16LeBytes(std::wstring_view text, bool withTerminator) {
  const std::u16string units = ToUtf16(text);
  std::vector<BYTE> bytes;
  bytes.reserve(2 * units.size() + 2);
  for (char16_t unit : units) {
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  if (withTerminator) bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

std::wstring FromUtf16LeBytes(std::span<const BYTE> bytes) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Low byte first, so bytes 0x41 0x00 give U+0041.
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    units.push_back(unit);
  }
  return FromUtf16(units);
}
