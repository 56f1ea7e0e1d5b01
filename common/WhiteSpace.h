#pragma once
// The white space that trimming removes, pinned to the set Windows removes so both builds trim
// alike: tab, line feed, vertical tab, form feed, carriage return, blank, U+0085, no-break space,
// U+1680, U+2000 to U+200B, U+2028, U+2029, U+202F, U+205F and U+3000.

#include <string>
#include <string_view>

bool IsWhiteSpace(wchar_t c);

std::wstring TrimRight(std::wstring_view text);
std::wstring TrimLeft(std::wstring_view text);
std::wstring Trim(std::wstring_view text);
