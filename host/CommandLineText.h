#pragma once
// The command line and the terminal speak UTF-8; the verbs work in wide text.

#include <string>

namespace tsim::host {

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& text);

}  // namespace tsim::host
