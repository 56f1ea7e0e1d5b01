#include "NoCase.h"

#include <algorithm>
#include <cwctype>

namespace standin {

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ua = static_cast<std::uint32_t>(std::towupper(static_cast<wint_t>(a[i])));
    const auto ub = static_cast<std::uint32_t>(std::towupper(static_cast<wint_t>(b[i])));
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace standin
