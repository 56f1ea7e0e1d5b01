#pragma once
// Conversions for the design file's JSON form: wide strings to and from UTF-8, bytes to and
// from base64.

#include <optional>
#include <string>
#include <vector>

#include "Bentley/Bentley.h"

namespace tsim::mstn::io {

std::string ToUtf8(std::wstring const& text);
// Null for bytes that are not UTF-8.
std::optional<std::wstring> FromUtf8(std::string const& text);

std::string ToBase64(std::vector<Bentley::byte> const& data);
// Null for text that is not padded base64.
std::optional<std::vector<Bentley::byte>> FromBase64(std::string const& text);

}  // namespace tsim::mstn::io
