#pragma once
// Conversions between product strings (std::wstring, 32-bit wchar_t here) and the UTF-16 text of
// every byte boundary. Characters above U+FFFF become surrogate pairs; a lone surrogate unit
// read back stays a character of its own.

#include <windef.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view units);

// Length of the text in UTF-16 code units.
size_t Utf16Length(std::wstring_view text);

// The longest leading part of the text that fits in maxUnits UTF-16 units, never splitting a
// surrogate pair.
std::wstring CutToUtf16Units(std::wstring_view text, size_t maxUnits);

// UTF-16LE bytes of the text, with a terminating NUL unit when asked.
std::vector<BYTE> ToUtf16LeBytes(std::wstring_view text, bool withTerminator = false);
// Text of UTF-16LE bytes, up to the first NUL unit or the end; an odd last byte is ignored.
std::wstring FromUtf16LeBytes(std::span<const BYTE> bytes);
