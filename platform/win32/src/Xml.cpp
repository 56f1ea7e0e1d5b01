/*
 * Turns wide text into UTF-8 fit for XML content or quoted attributes. Characters XML forbids are
 * dropped, and &, <, > and " become entities.
 */
#include "standin/Xml.h"

#include "standin/Utf8.h"

namespace standin {
namespace {

// Allowed are tab, LF, CR, space and above, except surrogates, U+FFFE, U+FFFF and anything past
// U+10FFFF.
bool AllowedInXml(char32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

}  // namespace

std::string XmlEscaped(std::wstring_view text) {
  std::wstring allowed;
  allowed.reserve(text.size());
  for (wchar_t c : text)
    if (AllowedInXml(static_cast<char32_t>(c))) allowed += c;
  std::string escaped;
  escaped.reserve(allowed.size());
  // Escaping byte by byte works because every byte of a multibyte UTF-8 sequence is 0x80 or above
  // and never matches an ASCII special. For example, "a<b" becomes "a&lt;b".
  for (char c : ToUtf8(allowed)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace standin
