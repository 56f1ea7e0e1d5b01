#include "io/TextCodec.h"

#include <standin/Base64.h>
#include <winnls.h>

namespace tsim::mstn::io {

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
  return standin::EncodeBase64(data.data(), data.size());
}

std::optional<std::vector<Bentley::byte>> FromBase64(std::string const& text) {
  return standin::DecodeBase64(text);
}

}  // namespace tsim::mstn::io
