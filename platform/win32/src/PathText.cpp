/*
 * Splits path text the way the shell helpers read it. PathRootLength measures a drive or
 * leading-separator root, and PathComponents returns the names after that root.
 */
#include "PathText.h"

namespace standin {

std::size_t PathRootLength(std::wstring_view path) {
  if (path.size() >= 2 && path[1] == L':' &&
      ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')))
    return path.size() >= 3 && IsPathSeparator(path[2]) ? 3 : 2;
  return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;
}

std::vector<std::wstring> PathComponents(std::wstring_view path) {
  std::vector<std::wstring> components;
  std::wstring current;
  for (wchar_t ch : path.substr(PathRootLength(path))) {
    if (!IsPathSeparator(ch)) {
      current.push_back(ch);
    } else if (!current.empty()) {
      components.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) components.push_back(std::move(current));
  return components;
}

}  // namespace standin
