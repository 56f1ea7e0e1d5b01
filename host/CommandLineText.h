#pragma once
// The command line and the terminal speak UTF-8; the verbs work in wide text.

#include <cstddef>
#include <string>

namespace tsim::host {

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& text);

// A text of the user's as a message quotes it: the bytes of controls (NUL, C0, DEL, C1, the marks
// and controls of bidirectional text) and bytes that are not UTF-8 written as \xHH, and a text
// longer than `shownBytes` cut short with "...".
std::string Shown(const std::string& text, std::size_t shownBytes = 80);
// What a program said to the user (a question, an error), quoted whole unless it is longer.
inline constexpr std::size_t kShownSayingBytes = 400;

}  // namespace tsim::host
