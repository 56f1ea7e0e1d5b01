#pragma once
// The command line and the terminal speak UTF-8; the verbs work in wide text.

#include <string>

namespace tsim::host {

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& text);

// A text of the user's as a message quotes it: the bytes of controls (NUL, C0, DEL, C1, the marks
// and controls of bidirectional text) and bytes that are not UTF-8 written as \xHH, and a long text
// cut short with "...".
std::string Shown(const std::string& text);

}  // namespace tsim::host
