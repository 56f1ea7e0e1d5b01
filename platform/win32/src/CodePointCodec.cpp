/*
 * Converts single Unicode code points to and from UTF-8. AppendUtf8 writes the one to four bytes
 * of a code point, turning surrogates and values past U+10FFFF into U+FFFD. DecodeUtf8 needs pos
 * to be inside text and reads the sequence that starts there. A valid sequence moves pos past all
 * its bytes; a malformed one yields U+FFFD with a false flag and moves pos by a single byte, so a
 * loop over a text always advances.
 */
#include "CodePointCodec.h"

namespace standin {

void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int length = 0;
  char32_t cp = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    ++pos;
    return {lead, true};
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, smallest = 0x10000;
  } else {
    ++pos;
    return {kReplacementCharacter, false};
  }
  if (pos + length > text.size()) {
    ++pos;
    return {kReplacementCharacter, false};
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return {kReplacementCharacter, false};
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // E0 80 80 decodes to 0, which is below 0x800 and so an overlong form. ED A0 80 decodes to
  // 0xD800, a surrogate. Both are refused.
  if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return {kReplacementCharacter, false};
  }
  pos += length;
  return {cp, true};
}

}  // namespace standin
