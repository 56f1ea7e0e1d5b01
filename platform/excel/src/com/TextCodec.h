#pragma once
// UTF-8 to and from the wide strings of the object model (XML parts, custom UI), through the
// Windows stand-in's one codec.

#include <string>

namespace excelcom {

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

}  // namespace excelcom
