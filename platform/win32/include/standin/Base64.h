#pragma once
// Base64 (RFC 4648, with padding) for bytes written into JSON: registry values, the message spy
// and the design files of the MicroStation stand-in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

std::string EncodeBase64(const std::uint8_t* data, std::size_t size);
// Nothing when the text is not well-formed base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace standin
