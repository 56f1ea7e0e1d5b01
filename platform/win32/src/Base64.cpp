/*
 * Converts bytes to and from standard base64 with '=' padding, turning each 3 bytes into 4
 * characters. Decoding is strict about length, alphabet and where padding may stand, and returns
 * nothing for text that breaks those rules.
 */
#include "standin/Base64.h"

namespace standin {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '+') return 62;
  if (ch == '/') return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64(const std::uint8_t* data, std::size_t size) {
  std::string out;
  // Every started 3-byte group takes 4 characters; for example, 2 bytes reserve (2+2)/3*4 = 4.
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    const std::uint32_t b0 = data[i];
    const std::uint32_t b1 = i + 1 < size ? data[i + 1] : 0;
    const std::uint32_t b2 = i + 2 < size ? data[i + 2] : 0;
    const std::uint32_t group = (b0 << 16) | (b1 << 8) | b2;
    out.push_back(kAlphabet[(group >> 18) & 0x3F]);
    out.push_back(kAlphabet[(group >> 12) & 0x3F]);
    // A short final group pads with '='; for example, "Ma" (0x4D 0x61) gives group 0x4D6100,
    // sextets 19, 22 and 4, and so "TWE=".
    out.push_back(i + 1 < size ? kAlphabet[(group >> 6) & 0x3F] : '=');
    out.push_back(i + 2 < size ? kAlphabet[group & 0x3F] : '=');
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  // Empty text passes and decodes to no bytes.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the last group may carry padding; an '=' anywhere earlier fails SextetOf and rejects
    // the text.
    const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    // A single '=' must be the fourth character, so "AB=C" is refused.
    if (padding == 1 && text[i + 2] == '=') return std::nullopt;
    std::uint32_t group = 0;
    for (int k = 0; k < 4; ++k) {
      // Padded positions count as zero, so "TWE=" rebuilds 0x4D6100 and yields 0x4D and 0x61.
      const int sextet = k >= 4 - padding ? 0 : SextetOf(text[i + k]);
      if (sextet < 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(sextet);
    }
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
  }
  return out;
}

}  // namespace standin
