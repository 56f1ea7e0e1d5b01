#pragma once
// One code point at a time in UTF-8, shared by the registry file, the transcript and CP_UTF8.

#include <string>
#include <string_view>

namespace standin {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Surrogates and values above U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

struct DecodedCodePoint {
  char32_t codePoint;
  bool valid;  // false: an invalid or truncated sequence, given as U+FFFD
};

// Decodes the sequence at pos and moves pos past it (one byte for an invalid sequence).
DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace standin
