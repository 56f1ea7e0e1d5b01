#include "excelsim/xlsx/Xml.h"

#include <standin/Utf8.h>

#include "excelsim/Cell.h"

#include <cstdlib>
#include <cstring>

namespace excelsim::xlsx {

const char* LocalName(const char* qualified) {
  const char* colon = std::strrchr(qualified, ':');
  return colon ? colon + 1 : qualified;
}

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

pugi::xml_attribute Attr(pugi::xml_node node, const char* local, bool prefixed) {
  for (auto attr : node.attributes()) {
    const char* name = attr.name();
    bool hasPrefix = std::strchr(name, ':') != nullptr;
    if (hasPrefix == prefixed && std::strcmp(LocalName(name), local) == 0) return attr;
  }
  return {};
}

std::wstring AttrText(pugi::xml_node node, const char* local) {
  return FromUtf8(Attr(node, local).as_string());
}

bool AttrBool(pugi::xml_node node, const char* local, bool fallback) {
  auto attr = Attr(node, local);
  if (!attr) return fallback;
  std::string v = attr.as_string();
  return v == "1" || v == "true" || v == "on";
}

double AttrNumber(pugi::xml_node node, const char* local, double fallback) {
  auto attr = Attr(node, local);
  if (!attr) return fallback;
  char* end = nullptr;
  double v = std::strtod(attr.as_string(), &end);
  return end == attr.as_string() ? fallback : v;
}

long AttrInt(pugi::xml_node node, const char* local, long fallback, long low, long high) {
  double v = AttrNumber(node, local, static_cast<double>(fallback));
  if (!(v >= low)) return low;  // NaN too
  if (v > high) return high;
  return static_cast<long>(v);
}

std::wstring FromUtf8(const std::string& s) {
  return standin::FromUtf8(s);
}

std::string ToUtf8(const std::wstring& text) {
  return standin::ToUtf8(text);
}

std::wstring DecodeText(const char* utf8) {
  // No character takes more bytes than an escape's seven, so a text cut to a cell's length never
  // needs the bytes beyond these; a long text is not widened whole only to be cut.
  constexpr size_t kEscapeBytes = 7;
  std::wstring text = FromUtf8(std::string(utf8, strnlen(utf8, kEscapeBytes * kMaxCellCharacters)));
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'_' && i + 6 < text.size() && text[i + 1] == L'x' && text[i + 6] == L'_') {
      std::wstring hex = text.substr(i + 2, 4);
      wchar_t* end = nullptr;
      unsigned long code = std::wcstoul(hex.c_str(), &end, 16);
      if (end == hex.c_str() + 4) {
        out += static_cast<wchar_t>(code);
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return LeadingUtf16Units(std::move(out), kMaxCellCharacters);
}

}  // namespace excelsim::xlsx
