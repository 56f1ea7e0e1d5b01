#pragma once
// Name comparison that ignores case, as Windows compares key, value, class and window names.

#include <string_view>

namespace standin {

// Negative, zero or positive, comparing the upper-case forms character by character.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
inline bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

}  // namespace standin
