#include "standin/NoCase.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>

namespace standin {
namespace {

// The C library folds case outside ASCII only under a Unicode locale; the process's own locale is
// left alone, so this one is used for names alone.
locale_t UnicodeLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

wchar_t UpperCase(wchar_t ch) {
  const locale_t locale = UnicodeLocale();
  return static_cast<wchar_t>(locale != static_cast<locale_t>(nullptr)
                                  ? towupper_l(static_cast<wint_t>(ch), locale)
                                  : towupper(static_cast<wint_t>(ch)));
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ua = static_cast<std::uint32_t>(UpperCase(a[i]));
    const auto ub = static_cast<std::uint32_t>(UpperCase(b[i]));
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace standin
