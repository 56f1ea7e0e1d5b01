#include "io/TextCodec.h"

namespace tsim::mstn::io {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToUtf8(std::wstring const& text) {
  std::string out;
  for (wchar_t w : text) {
    auto c = static_cast<char32_t>(w);
    // A lone surrogate or a value beyond Unicode cannot be written as UTF-8.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<std::wstring> FromUtf8(std::string const& text) {
  std::wstring out;
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t c = length == 1   ? lead
                 : length == 2 ? (lead & 0x1F)
                 : length == 3 ? (lead & 0x0F)
                               : (lead & 0x07);
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out += static_cast<wchar_t>(c);
    i += length;
  }
  return out;
}

std::string ToBase64(std::vector<Bentley::byte> const& data) {
  std::string out;
  for (size_t i = 0; i < data.size(); i += 3) {
    unsigned chunk = data[i] << 16;
    if (i + 1 < data.size()) chunk |= data[i + 1] << 8;
    if (i + 2 < data.size()) chunk |= data[i + 2];
    out += kBase64Alphabet[(chunk >> 18) & 0x3F];
    out += kBase64Alphabet[(chunk >> 12) & 0x3F];
    out += i + 1 < data.size() ? kBase64Alphabet[(chunk >> 6) & 0x3F] : '=';
    out += i + 2 < data.size() ? kBase64Alphabet[chunk & 0x3F] : '=';
  }
  return out;
}

std::optional<std::vector<Bentley::byte>> FromBase64(std::string const& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<Bentley::byte> out;
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    if (padding == 1 && text[i + 2] == '=') return std::nullopt;
    unsigned chunk = 0;
    for (int k = 0; k < 4; ++k) {
      int value = k >= 4 - padding ? 0 : Base64Value(text[i + k]);
      if (value < 0) return std::nullopt;
      chunk = (chunk << 6) | static_cast<unsigned>(value);
    }
    out.push_back(static_cast<Bentley::byte>(chunk >> 16));
    if (padding < 2) out.push_back(static_cast<Bentley::byte>(chunk >> 8));
    if (padding < 1) out.push_back(static_cast<Bentley::byte>(chunk));
  }
  return out;
}

}  // namespace tsim::mstn::io
