#pragma once
// Reading Open XML elements by local name, so that transitional and strict files (whose
// namespaces and prefixes differ) read alike.

#include <limits>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace excelsim::xlsx {

const char* LocalName(const char* qualified);
pugi::xml_node Child(pugi::xml_node node, const char* local);
std::vector<pugi::xml_node> Children(pugi::xml_node node, const char* local);
// The first element of that local name anywhere below the node.
pugi::xml_node Descendant(pugi::xml_node node, const char* local);
// An attribute by local name, whatever its prefix ("r:id" and "id" both match "id" only when
// `prefixed` says which one is wanted).
pugi::xml_attribute Attr(pugi::xml_node node, const char* local, bool prefixed = false);
// No cut: the whole text.
inline constexpr long kWholeText = std::numeric_limits<long>::max();
// An attribute's text, cut to its first `maxCharacters` as FromUtf8 below cuts it.
std::wstring AttrText(pugi::xml_node node, const char* local, long maxCharacters = kWholeText);
bool AttrBool(pugi::xml_node node, const char* local, bool fallback);
double AttrNumber(pugi::xml_node node, const char* local, double fallback);
// A whole number, kept within [low, high] whatever the file says.
long AttrInt(pugi::xml_node node, const char* local, long fallback, long low = -1000000000L,
             long high = 1000000000L);

// Through the Windows stand-in's one UTF-8 codec; bytes that are not UTF-8 become U+FFFD.
std::wstring FromUtf8(const std::string& text);
// The same, cut to its first `maxCharacters` (UTF-16 units; a pair is never split) as it is
// decoded: no more of a long text is widened than is kept.
std::wstring FromUtf8(const char* utf8, long maxCharacters);
std::string ToUtf8(const std::wstring& text);
// Text of an element, with the _xHHHH_ escapes of Open XML strings decoded, cut to what a cell
// holds.
std::wstring DecodeText(const char* utf8);

}  // namespace excelsim::xlsx
