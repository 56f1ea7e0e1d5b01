#pragma once
// UTF-8 forms of the stand-in's wide text, for the files it writes (registry, transcript, logs).

#include <string>
#include <string_view>

namespace standin {

std::string ToUtf8(std::wstring_view text);
// Invalid sequences become U+FFFD.
std::wstring FromUtf8(std::string_view text);

struct DecodedCodePoint {
  char32_t codePoint;
  bool valid;  // false: an invalid or truncated sequence, given as U+FFFD
};

// Decodes the sequence at pos and moves pos past it (one byte for an invalid sequence).
DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace standin
