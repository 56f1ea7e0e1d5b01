#pragma once
// Case-insensitive comparison of names, styles and addresses. Letters fold to lower case before
// comparing, as Windows compares without case: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic capitals have their small letters; every other character compares as it is. The
// result does not depend on the process's locale.

#include <string>
#include <string_view>

wchar_t ToLowerNoLocale(wchar_t c);
wchar_t ToUpperNoLocale(wchar_t c);
std::wstring MakeUpper(std::wstring_view text);

// Negative, zero or positive as a sorts before, with or after b.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
