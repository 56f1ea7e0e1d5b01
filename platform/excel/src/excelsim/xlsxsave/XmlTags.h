#pragma once
// The tags of an XML part found where they stand in its bytes, so that a part can be changed in a
// few places and keep every other byte as it was. The declaration, processing instructions,
// comments, CDATA sections and a document type are passed over; text between tags is not looked
// at.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace excelsim::xlsxsave {

struct XmlTag {
  enum class Kind { kStart, kEnd, kEmpty };  // <a ...>, </a>, <a .../>
  Kind kind = Kind::kStart;
  std::size_t begin = 0, end = 0;  // from its '<' to just past its '>'
  std::size_t depth = 0;           // how many elements are open around it
  std::string_view name;           // as written, with its prefix

  std::string_view LocalName() const;
  std::string_view Prefix() const;  // "x:" for "x:c", empty for "c"
  // Where the attributes of a start or empty tag end: at its ">" or "/>".
  std::size_t AttributesEnd() const { return kind == Kind::kEmpty ? end - 2 : end - 1; }
};

class XmlTagReader {
 public:
  explicit XmlTagReader(std::string_view xml) : m_xml(xml) {}
  // The next tag; nothing at the end of the part, or where the part stops being well formed (a
  // markup or quote not closed, an end tag that closes no element or another one, an element not
  // closed at the end), which Failed() then tells.
  std::optional<XmlTag> Next();
  bool Failed() const { return m_failed; }

 private:
  std::optional<XmlTag> Fail();
  bool SkipPast(std::size_t from, std::string_view closing);
  bool SkipDocumentType(std::size_t from);

  std::string_view m_xml;
  std::size_t m_at = 0;
  std::vector<std::string_view> m_open;
  bool m_failed = false;
};

// A start or empty tag's attributes as the workbook reader decodes them (its entities and blanks),
// read with the reader's own parser.
class TagAttributes {
 public:
  // The element of the tag, with its attributes and no children; empty when the tag does not parse.
  pugi::xml_node Read(std::string_view xml, const XmlTag& tag);

 private:
  pugi::xml_document m_document;
  std::string m_text;
};

// Whether the part is UTF-8, as said or as it goes without saying: no byte-order mark or zero byte
// of UTF-16 or UTF-32, and a declaration that names no other encoding.
bool IsUtf8Xml(std::string_view xml);

}  // namespace excelsim::xlsxsave
