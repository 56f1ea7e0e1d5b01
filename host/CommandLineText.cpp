#include "CommandLineText.h"

#include <standin/Utf8.h>

#include <string_view>

namespace tsim::host {

// The stand-ins' own codec, the one every path they open goes through, so a name reaches them
// as it was typed whatever the C locale.
std::string Utf8(const std::wstring& text) {
  return standin::ToUtf8(text);
}

std::wstring Wide(const std::string& text) {
  return standin::FromUtf8(text);
}

namespace {

// Controls show nothing, or move the terminal: C0 (tab aside), DEL and C1.
bool ShowsNothing(char32_t codePoint) {
  return (codePoint < 0x20 && codePoint != '\t') || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// The marks, embeddings, overrides and isolates of bidirectional text show nothing and reorder
// what follows them on the terminal's line: the message after the quote would read backwards.
bool ReordersTheLine(char32_t codePoint) {
  return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
         (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

void AppendEscaped(std::string& shown, std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 15];
  }
}

}  // namespace

std::string Shown(const std::string& text, std::size_t shownBytes) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    // A cut falls between characters, never inside one's UTF-8 bytes.
    if (shown.size() >= shownBytes) return shown + "...";
    const std::size_t start = at;
    const standin::DecodedCodePoint decoded = standin::DecodeUtf8(text, at);
    const std::string_view bytes = std::string_view(text).substr(start, at - start);
    if (!decoded.valid || ShowsNothing(decoded.codePoint) || ReordersTheLine(decoded.codePoint))
      AppendEscaped(shown, bytes);
    else
      shown += bytes;
  }
  return shown;
}

}  // namespace tsim::host
