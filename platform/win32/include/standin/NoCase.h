#pragma once
// Name comparison that ignores case as Windows does: every character is compared in its upper-case
// form, outside ASCII too ("Été" and "éTÉ" are one name). Registry keys and values, window classes
// and captions, paths, clipboard formats, and in the other stand-ins level, font, model and sheet
// names all compare through here.

#include <string_view>

namespace standin {

// The character's upper-case form as Windows folds it (one character for one).
wchar_t UpperCase(wchar_t ch);

// Negative, zero or positive, comparing the upper-case forms character by character.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
inline bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}
inline bool LessNoCase(std::wstring_view a, std::wstring_view b) {
  return CompareNoCase(a, b) < 0;
}

}  // namespace standin
