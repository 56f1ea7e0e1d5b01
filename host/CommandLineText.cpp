#include "CommandLineText.h"

#include <standin/Utf8.h>

namespace tsim::host {

// The stand-ins' own codec, the one every path they open goes through, so a name reaches them
// as it was typed whatever the C locale.
std::string Utf8(const std::wstring& text) {
  return standin::ToUtf8(text);
}

std::wstring Wide(const std::string& text) {
  return standin::FromUtf8(text);
}

std::string Shown(const std::string& text) {
  constexpr std::size_t kShownBytes = 80;
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A cut falls between characters, never inside one's UTF-8 bytes.
    if (shown.size() >= kShownBytes && (byte & 0xC0) != 0x80) return shown + "...";
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace tsim::host
