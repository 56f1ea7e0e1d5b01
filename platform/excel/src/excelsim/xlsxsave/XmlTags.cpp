/*
 * XmlTagReader walks an XML part from left to right, starting from m_at. It passes over
 * declarations, comments, CDATA sections and a document type, and returns each tag with its byte
 * span, its name as written and its depth. A stack of open names pairs each end tag with the
 * element it closes. Any broken markup sets the failed state and jumps to the end, so every later
 * call returns nothing. TagAttributes gives one tag's attributes to pugixml, and IsUtf8Xml checks
 * a part's leading bytes and its declared encoding.
 */
#include "excelsim/xlsxsave/XmlTags.h"

#include <algorithm>
#include <cctype>

namespace excelsim::xlsxsave {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool EndsName(char c) {
  return IsBlank(c) || c == '/' || c == '>';
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string_view XmlTag::LocalName() const {
  // rfind takes the last colon, so "a:b:c" gives local name "c" and prefix "a:b:". A name with no
  // colon is its own local name.
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view XmlTag::Prefix() const {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon + 1);
}

std::optional<XmlTag> XmlTagReader::Fail() {
  m_failed = true;
  // Moving m_at to the end and setting m_failed ends Next's loop, so every later call returns
  // nothing.
  m_at = m_xml.size();
  return std::nullopt;
}

// On success m_at lands just past `closing`. When `closing` never appears, m_at is left where it
// was.
bool XmlTagReader::SkipPast(std::size_t from, std::string_view closing) {
  const std::size_t found = m_xml.find(closing, from);
  if (found == std::string_view::npos) return false;
  m_at = found + closing.size();
  return true;
}

// A document type ends at the first '>' outside its quotes and its internal subset's brackets.
bool XmlTagReader::SkipDocumentType(std::size_t from) {
  std::size_t brackets = 0;
  for (std::size_t i = from; i < m_xml.size(); ++i) {
    const char c = m_xml[i];
    if (c == '"' || c == '\'') {
      // A quote jumps to its matching quote, so brackets and '>' inside a literal are not counted.
      // In <!DOCTYPE a [<!ENTITY e "x>y">]>, the quoted '>' is skipped and the entity's '>' falls
      // at depth 1. Only the last '>' ends the document type.
      i = m_xml.find(c, i + 1);
      if (i == std::string_view::npos) return false;
    } else if (c == '[') {
      ++brackets;
    } else if (c == ']' && brackets > 0) {
      --brackets;
    } else if (c == '>' && brackets == 0) {
      m_at = i + 1;
      return true;
    }
  }
  return false;
}

std::optional<XmlTag> XmlTagReader::Next() {
  while (!m_failed) {
    // Text between tags is never examined. The search starts just past whatever was consumed last.
    const std::size_t begin = m_xml.find('<', m_at);
    if (begin == std::string_view::npos) {
      // Reaching the end with elements still open means one was never closed.
      if (!m_open.empty()) return Fail();
      m_at = m_xml.size();
      return std::nullopt;
    }
    const std::string_view rest = m_xml.substr(begin);
    if (rest.starts_with("<?")) {
      if (!SkipPast(begin + 2, "?>")) return Fail();
      continue;
    }
    if (rest.starts_with("<!--")) {
      if (!SkipPast(begin + 4, "-->")) return Fail();
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      // Skipping CDATA keeps a '<' inside it from being read as a tag.
      if (!SkipPast(begin + 9, "]]>")) return Fail();
      continue;
    }
    // This test comes after the comment and CDATA tests, since both of those also begin with "<!".
    if (rest.starts_with("<!")) {
      if (!SkipDocumentType(begin + 2)) return Fail();
      continue;
    }
    XmlTag tag;
    tag.begin = begin;
    const bool closing = rest.starts_with("</");
    std::size_t i = begin + (closing ? 2 : 1);
    const std::size_t nameBegin = i;
    while (i < m_xml.size() && !EndsName(m_xml[i])) ++i;
    tag.name = m_xml.substr(nameBegin, i - nameBegin);
    // A name that runs into a quote, '=' or another '<' means the markup is broken: "<a=b>" fails,
    // and so does "<>".
    if (tag.name.empty() || tag.name.find_first_of("<\"'=") != std::string_view::npos) return Fail();
    if (closing) {
      while (i < m_xml.size() && IsBlank(m_xml[i])) ++i;
      // The end tag must match the innermost open name exactly, prefix included, so "<x:a></a>"
      // fails.
      if (i == m_xml.size() || m_xml[i] != '>' || m_open.empty() || m_open.back() != tag.name) return Fail();
      m_open.pop_back();
      tag.kind = XmlTag::Kind::kEnd;
      // Depth is taken after the pop, so an end tag has the same depth as its start tag.
      tag.depth = m_open.size();
      tag.end = m_at = i + 1;
      return tag;
    }
    // The attributes: a '>' within quotes does not end the tag.
    for (; i < m_xml.size() && m_xml[i] != '>'; ++i) {
      if (m_xml[i] == '"' || m_xml[i] == '\'') {
        i = m_xml.find(m_xml[i], i + 1);
        if (i == std::string_view::npos) return Fail();
      }
    }
    if (i == m_xml.size()) return Fail();
    tag.end = m_at = i + 1;
    tag.depth = m_open.size();
    // "/>" makes an empty tag, which is never pushed because it closes itself. For example, <c
    // r="A1"/> keeps the same depth as its siblings.
    tag.kind = m_xml[i - 1] == '/' ? XmlTag::Kind::kEmpty : XmlTag::Kind::kStart;
    if (tag.kind == XmlTag::Kind::kStart) m_open.push_back(tag.name);
    return tag;
  }
  return std::nullopt;
}

pugi::xml_node TagAttributes::Read(std::string_view xml, const XmlTag& tag) {
  // The tag is copied from '<' up to its ">" or "/>", and "/>" is appended. pugixml then sees one
  // self-closing element with the same attributes. The node belongs to m_document, so the next
  // Read replaces it.
  m_text.assign(xml.substr(tag.begin, tag.AttributesEnd() - tag.begin));
  m_text += "/>";
  if (!m_document.load_buffer(m_text.data(), m_text.size(), pugi::parse_default)) return {};
  return m_document.first_child();
}

bool IsUtf8Xml(std::string_view xml) {
  // A zero byte or a UTF-16 byte-order mark means a wider encoding.
  if (xml.find('\0') != std::string_view::npos) return false;
  if (xml.starts_with("\xFE\xFF") || xml.starts_with("\xFF\xFE")) return false;
  // The UTF-8 mark is dropped so that the declaration check sees "<?xml" first.
  if (xml.starts_with("\xEF\xBB\xBF")) xml.remove_prefix(3);
  if (!xml.starts_with("<?xml")) return true;
  const std::string_view declaration = xml.substr(0, xml.find("?>"));
  const std::size_t encoding = declaration.find("encoding");
  if (encoding == std::string_view::npos) return true;
  const std::size_t open = declaration.find_first_of("\"'", encoding);
  if (open == std::string_view::npos) return false;
  const std::size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return false;
  // Lowercasing lets "UTF-8" match, while encoding="ISO-8859-1" gives false.
  const std::string name = Lowered(declaration.substr(open + 1, close - open - 1));
  return name == "utf-8" || name == "utf8";
}

}  // namespace excelsim::xlsxsave
