#include "io/TextCodec.h"

#include <winnls.h>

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

}  // namespace

// The code-page conversions of the Windows stand-in do the work: a lone surrogate is written as
// U+FFFD, and bytes that are not UTF-8 are refused.
std::string ToUtf8(std::wstring const& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  std::string out(WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), static_cast<int>(out.size()), nullptr,
                      nullptr);
  return out;
}

std::optional<std::wstring> FromUtf8(std::string const& text) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring out(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, out.data(), needed);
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
