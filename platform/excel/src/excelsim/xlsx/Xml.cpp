/*
 * Provides namespace-blind lookups over pugixml nodes, plus bounded conversions from the file's
 * UTF-8 to wide text. Every lookup compares only the part of a name after its last colon. It
 * returns the first match, or an empty node or attribute, which the value helpers treat as absent
 * and answer with their fallback. The text functions cut while they decode, so a huge attribute or
 * cell text costs no more than the characters kept.
 */
#include "excelsim/xlsx/Xml.h"

#include <standin/Utf8.h>

#include "excelsim/Cell.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace excelsim::xlsx {

const char* LocalName(const char* qualified) {
  // The last colon decides: "x:sheet" gives "sheet", and a name without a colon is returned as is.
  const char* colon = std::strrchr(qualified, ':');
  return colon ? colon + 1 : qualified;
}

// Only direct element children are searched, skipping text and comment nodes. With no match an
// empty node comes back, and further Child calls on it also find nothing.
pugi::xml_node Child(pugi::xml_node node, const char* local) {
  for (auto child : node.children())
    if (child.type() == pugi::node_element && std::strcmp(LocalName(child.name()), local) == 0) return child;
  return {};
}

std::vector<pugi::xml_node> Children(pugi::xml_node node, const char* local) {
  std::vector<pugi::xml_node> out;
  for (auto child : node.children())
    if (child.type() == pugi::node_element && std::strcmp(LocalName(child.name()), local) == 0)
      out.push_back(child);
  return out;
}

pugi::xml_node Descendant(pugi::xml_node node, const char* local) {
  // find_node walks the tree without recursion, so deeply nested input cannot exhaust the stack.
  return node.find_node([local](pugi::xml_node n) {
    return n.type() == pugi::node_element && std::strcmp(LocalName(n.name()), local) == 0;
  });
}

// Worked: Attr(n, "id", true) finds "r:id" but not a plain "id", and the default call finds only
// unprefixed names.
pugi::xml_attribute Attr(pugi::xml_node node, const char* local, bool prefixed) {
  for (auto attr : node.attributes()) {
    const char* name = attr.name();
    bool hasPrefix = std::strchr(name, ':') != nullptr;
    if (hasPrefix == prefixed && std::strcmp(LocalName(name), local) == 0) return attr;
  }
  return {};
}

std::wstring AttrText(pugi::xml_node node, const char* local, long maxCharacters) {
  return FromUtf8(Attr(node, local).as_string(), maxCharacters);
}

bool AttrBool(pugi::xml_node node, const char* local, bool fallback) {
  auto attr = Attr(node, local);
  if (!attr) return fallback;
  // Only "1", "true" and "on" count as true; any other present value, such as "0" or "yes", gives
  // false rather than the fallback.
  std::string v = attr.as_string();
  return v == "1" || v == "true" || v == "on";
}

double AttrNumber(pugi::xml_node node, const char* local, double fallback) {
  auto attr = Attr(node, local);
  if (!attr) return fallback;
  char* end = nullptr;
  // strtod reads a leading number, so "12px" gives 12. The fallback is used only when no number
  // can be read at the start, as in "abc".
  double v = std::strtod(attr.as_string(), &end);
  return end == attr.as_string() ? fallback : v;
}

long AttrInt(pugi::xml_node node, const char* local, long fallback, long low, long high) {
  double v = AttrNumber(node, local, static_cast<double>(fallback));
  // Clamping before the cast keeps an out-of-range or NaN value from overflowing long. Inside the
  // range the value is truncated toward zero, so "2.9" gives 2 and "-2.9" gives -2.
  if (!(v >= low)) return low;  // NaN too
  if (v > high) return high;
  return static_cast<long>(v);
}

std::wstring FromUtf8(const std::string& s) {
  return standin::FromUtf8(s);
}

std::wstring FromUtf8(const char* utf8, long maxCharacters) {
  // No character takes more than four bytes, nor fewer than one UTF-16 unit: the bytes past these
  // cannot reach what is kept.
  constexpr long kBytesPerCharacter = 4;
  // The byte bound is applied only when maxCharacters * 4 cannot overflow; kWholeText and other
  // huge limits measure the whole string.
  const std::size_t bytes = maxCharacters < kWholeText / kBytesPerCharacter
                                ? strnlen(utf8, static_cast<std::size_t>(maxCharacters * kBytesPerCharacter))
                                : std::strlen(utf8);
  const std::string_view text(utf8, bytes);
  std::wstring out;
  out.reserve(std::min(bytes, static_cast<std::size_t>(maxCharacters)));
  long units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = standin::DecodeUtf8(text, pos).codePoint;
    // A code point above U+FFFF counts as two units, and the loop stops before adding the
    // character that would pass the limit. With a limit of 3, "ab" followed by such a character
    // gives "ab".
    units += c > 0xFFFF ? 2 : 1;
    if (units > maxCharacters) break;
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

std::string ToUtf8(const std::wstring& text) {
  return standin::ToUtf8(text);
}

std::wstring DecodeText(const char* utf8) {
  // An escape's seven characters make one, so a text cut to a cell's length never needs more than
  // these; a long text is not widened whole only to be cut.
  constexpr long kEscapeCharacters = 7;
  const std::wstring text = FromUtf8(utf8, kEscapeCharacters * kMaxCellCharacters);
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs "_x", four characters and a closing underscore. If the four characters do
    // not all parse as hex, the underscore is copied and scanning resumes at the next character.
    // Worked: "_x000D_" becomes one carriage return.
    if (text[i] == L'_' && i + 6 < text.size() && text[i + 1] == L'x' && text[i + 6] == L'_') {
      std::wstring hex = text.substr(i + 2, 4);
      wchar_t* end = nullptr;
      unsigned long code = std::wcstoul(hex.c_str(), &end, 16);
      if (end == hex.c_str() + 4) {
        out += static_cast<wchar_t>(code);
        // Jumping past the escape means decoded text is never scanned again: "_x005F_x0041_" gives
        // "_x0041_", not "_A".
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  // The final cut counts UTF-16 units after escapes have shrunk the text, which is why the input
  // was cut more loosely.
  return LeadingUtf16Units(std::move(out), kMaxCellCharacters);
}

}  // namespace excelsim::xlsx
