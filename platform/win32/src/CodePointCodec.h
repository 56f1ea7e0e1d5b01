#pragma once
// One code point at a time in UTF-8, shared by the registry file, the transcript and CP_UTF8.

#include <string>
#include <string_view>

#include "standin/Utf8.h"

namespace standin {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Surrogates and values above U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace standin
