#pragma once
// Name and path helpers of the object model: case-insensitive comparison as Excel makes it, and
// the file name of a path in either separator style.

#include <string>

namespace excelcom {

bool SameText(const std::wstring& a, const std::wstring& b);
std::wstring FileNameOf(const std::wstring& path);
std::wstring FolderOf(const std::wstring& path);

}  // namespace excelcom
