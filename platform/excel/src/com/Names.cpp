/*
 * Compares names without regard to case, and splits a path at its last "\" or "/" into a folder
 * and a file name.
 */
#include "com/Names.h"
#include <standin/NoCase.h>

#include <cwctype>

namespace excelcom {

bool SameText(const std::wstring& a, const std::wstring& b) {
  return standin::EqualNoCase(a, b);
}

std::wstring FileNameOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A path without a separator has an empty folder. Example: "C:\a\b.xls" gives "C:\a", and
// FileNameOf gives "b.xls".
std::wstring FolderOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace excelcom
