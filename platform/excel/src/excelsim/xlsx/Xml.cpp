#include "excelsim/xlsx/Xml.h"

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
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    unsigned long cp;
    int extra;
    if (c < 0x80)
      cp = c, extra = 0;
    else if ((c >> 5) == 6)
      cp = c & 0x1F, extra = 1;
    else if ((c >> 4) == 14)
      cp = c & 0x0F, extra = 2;
    else if ((c >> 3) == 30)
      cp = c & 0x07, extra = 3;
    else {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    if (i + extra >= s.size() + (extra ? 0 : 1) && extra) {
      out += L'\xFFFD';
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = s[i + k];
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp > 0x10FFFF) {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(cp);
    i += extra + 1;
  }
  return out;
}

std::string ToUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    unsigned long c = static_cast<unsigned long>(wc);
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
  return out;
}

std::wstring DecodeText(const char* utf8) {
  std::wstring text = FromUtf8(utf8);
  std::wstring out;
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
  return out;
}

}  // namespace excelsim::xlsx
