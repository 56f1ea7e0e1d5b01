/*
 * Decides which wide characters count as white space and strips runs of them from the ends of a
 * text, each trim copying what remains into a new string.
 */
#include "common/WhiteSpace.h"

bool IsWhiteSpace(wchar_t c) {
  switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      // Covers the twelve units U+2000 through U+200B, which the cases above leave out.
      return c >= 0x2000 && c <= 0x200B;
  }
}

std::wstring TrimRight(std::wstring_view text) {
  size_t end = text.size();
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  return std::wstring(text.substr(0, end));
}

std::wstring TrimLeft(std::wstring_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsWhiteSpace(text[begin])) ++begin;
  return std::wstring(text.substr(begin));
}

std::wstring Trim(std::wstring_view text) {
  return TrimLeft(TrimRight(text));
}
