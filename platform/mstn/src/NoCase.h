#pragma once
// Comparison of names without regard to case, as MicroStation compares level and font names.

#include <cwctype>
#include <string_view>

namespace tsim::mstn {

inline bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

inline bool LessNoCase(std::wstring_view a, std::wstring_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    auto ca = std::towlower(static_cast<wint_t>(a[i]));
    auto cb = std::towlower(static_cast<wint_t>(b[i]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

}  // namespace tsim::mstn
