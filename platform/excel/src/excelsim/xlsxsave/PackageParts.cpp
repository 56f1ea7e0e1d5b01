/*
 * Edits package XML parts by scanning their tags and splicing new text into the original bytes, so
 * every byte outside an edit stays as it was. WalkRoot drives each scan: it hands over each child
 * tag of the root, then the root's closing tag, and fails on text that is not UTF-8 or does not
 * scan. The other edits are built on it and give nothing when the walk or the edit cannot be done.
 */
#include "excelsim/xlsxsave/PackageParts.h"

#include <ctime>

#include "excelsim/xlsxsave/XmlTags.h"

namespace excelsim::xlsxsave {
namespace {

constexpr const char* kXmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The core properties' dates: W3C dates and times in UTC.
std::string W3cDateTime(std::int64_t seconds) {
  // gmtime_r gives the UTC calendar fields; 0 seconds, for one, is written "1970-01-01T00:00:00Z",
  // twenty characters, well within the buffer.
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The element declares the dcterms and xsi prefixes itself, since the part it goes into may not
// declare them.
std::string ModifiedElement(std::int64_t saved) {
  return "<dcterms:modified xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"dcterms:W3CDTF\">" +
         W3cDateTime(saved) + "</dcterms:modified>";
}

std::string Spliced(std::string_view part, std::size_t begin, std::size_t end, std::string_view with) {
  return std::string(part.substr(0, begin)) + std::string(with) + std::string(part.substr(end));
}

// Calls `child` with each tag directly inside the root, then `root` with the root's own last tag
// (its end, or the one empty tag): false as soon as one of them does, or the part does not scan.
bool WalkRoot(std::string_view part, const std::function<bool(const XmlTag&)>& child,
              const std::function<bool(const XmlTag&)>& root) {
  if (!IsUtf8Xml(part)) return false;
  XmlTagReader tags(part);
  while (auto tag = tags.Next()) {
    // Tags deeper than the root's children pass unseen; the first root tag that is not a start tag
    // ends the walk with `root`'s answer.
    if (tag->depth == 1) {
      if (!child(*tag)) return false;
    } else if (tag->depth == 0 && tag->kind != XmlTag::Kind::kStart) {
      return root(*tag);
    }
  }
  return false;
}

// The part with `elements` put last inside its root.
std::optional<std::string> WithAtRootEnd(
    std::string_view part, const std::function<std::string(std::string_view prefix)>& elements) {
  std::optional<std::string> out;
  WalkRoot(
      part, [](const XmlTag&) { return true; },
      [&](const XmlTag& root) {
        const std::string added = elements(root.Prefix());
        // A root with content ends in an end tag, before which the elements go; an empty root such
        // as `<Types/>` becomes `<Types>`, the elements, then `</Types>`.
        if (root.kind == XmlTag::Kind::kEnd) {
          out = Spliced(part, root.begin, root.begin, added);
        } else {
          const std::string_view start = part.substr(root.begin, root.AttributesEnd() - root.begin);
          out = Spliced(part, root.begin, root.end,
                        std::string(start) + ">" + added + "</" + std::string(root.name) + ">");
        }
        return true;
      });
  return out;
}

}  // namespace

std::string NewCoreProperties(std::int64_t saved) {
  return std::string(kXmlHeader) +
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" +
         W3cDateTime(saved) + "</dcterms:modified></cp:coreProperties>";
}

std::optional<std::string> WithModifiedDate(std::string_view core, std::int64_t saved) {
  // The reader takes the root's first "modified" child.
  std::optional<XmlTag> modified;
  // Where the modified element's end tag begins; 0 while it is unknown, since that tag can never
  // be the part's first byte.
  std::size_t textEnd = 0;
  bool scanned = WalkRoot(
      core,
      [&](const XmlTag& tag) {
        // Only the first modified child that is not an end tag is taken; when it is a start tag,
        // the next end tag among the root's children is its own.
        if (!modified && tag.kind != XmlTag::Kind::kEnd && tag.LocalName() == "modified")
          modified = tag;
        else if (modified && !textEnd && modified->kind == XmlTag::Kind::kStart &&
                 tag.kind == XmlTag::Kind::kEnd)
          textEnd = tag.begin;
        return true;
      },
      [](const XmlTag&) { return true; });
  if (!scanned) return std::nullopt;
  if (!modified) return WithAtRootEnd(core, [&](std::string_view) { return ModifiedElement(saved); });
  // The date replaces whatever text lies between the start and end tags, keeping the tag's
  // attributes.
  if (modified->kind == XmlTag::Kind::kStart)
    return Spliced(core, modified->end, textEnd, W3cDateTime(saved));
  const std::string_view start = core.substr(modified->begin, modified->AttributesEnd() - modified->begin);
  return Spliced(core, modified->begin, modified->end,
                 std::string(start) + ">" + W3cDateTime(saved) + "</" + std::string(modified->name) + ">");
}

std::optional<std::string> WithoutChildren(std::string_view part,
                                           const std::function<bool(pugi::xml_node)>& drop) {
  std::string out;
  // `out` holds the part up to `copied`; the bytes from a dropped child's start tag to the end of
  // its end tag are never copied.
  std::size_t copied = 0;
  std::optional<std::size_t> dropping;  // where the child being dropped begins
  TagAttributes attributes;
  const bool scanned = WalkRoot(
      part,
      [&](const XmlTag& tag) {
        // An end tag at this depth closes a child; when that child is being dropped, copying
        // resumes after it.
        if (tag.kind == XmlTag::Kind::kEnd) {
          if (dropping) copied = tag.end;
          dropping.reset();
          return true;
        }
        const pugi::xml_node element = attributes.Read(part, tag);
        if (!element) return false;
        if (!drop(element)) return true;
        out.append(part.substr(copied, tag.begin - copied));
        copied = tag.end;
        if (tag.kind == XmlTag::Kind::kStart) dropping = tag.begin;
        return true;
      },
      [](const XmlTag&) { return true; });
  if (!scanned) return std::nullopt;
  return out + std::string(part.substr(copied));
}

std::optional<std::string> WithChildAdded(std::string_view part, std::string_view localName,
                                          std::string_view attributes) {
  return WithAtRootEnd(part, [&](std::string_view prefix) {
    return "<" + std::string(prefix) + std::string(localName) + std::string(attributes) + "/>";
  });
}

}  // namespace excelsim::xlsxsave
