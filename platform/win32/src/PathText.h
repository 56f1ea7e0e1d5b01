#pragma once
// Pieces of path text as the shell's path helpers see them: '\' and '/' both separate, a root is
// "X:\", "X:" or a leading separator.

#include <string>
#include <string_view>
#include <vector>

namespace standin {

inline bool IsPathSeparator(wchar_t ch) {
  return ch == L'\\' || ch == L'/';
}

std::size_t PathRootLength(std::wstring_view path);

// The names after the root, without empty ones.
std::vector<std::wstring> PathComponents(std::wstring_view path);

}  // namespace standin
