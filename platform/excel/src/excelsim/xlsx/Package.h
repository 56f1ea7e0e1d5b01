#pragma once
// The zip package of an Open XML file: its parts by name and the relationships between them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

struct zip;

namespace excelsim::xlsx {

// A part parsed as XML. The tree is built in its own bytes, which it keeps.
class XmlPart : public pugi::xml_document {
 private:
  friend class Package;
  std::vector<unsigned char> m_bytes;
};

struct Relationship {
  std::string type;    // the last segment of the type URI: "worksheet", "drawing", "image", ...
  std::string target;  // the part name it resolves to, without a leading "/"
  bool external = false;
};

class Package {
 public:
  // Nothing when the file is not a readable zip archive.
  static std::unique_ptr<Package> Open(const std::string& path, std::string& error);
  ~Package();

  // Reading a part larger than the reader takes, or whose tree finds no memory, throws
  // std::bad_alloc: the workbook needs more than there is.

  // A part's bytes; nothing when it is missing or damaged.
  std::optional<std::vector<unsigned char>> ReadPart(const std::string& name) const;
  // Parses a part as XML into a fresh XmlPart; false when it is missing, damaged or not
  // well-formed.
  bool ReadXml(const std::string& name, XmlPart& doc) const;
  // The relationships of a part, by id ("xl/workbook.xml" reads "xl/_rels/workbook.xml.rels").
  std::map<std::string, Relationship> Relationships(const std::string& part) const;
  // The same, nothing when the part has a relationships part that cannot be read.
  std::optional<std::map<std::string, Relationship>> ReadRelationships(const std::string& part) const;

 private:
  bool Has(const std::string& name) const;
  explicit Package(zip* archive) : m_archive(archive) {}
  zip* m_archive;
};

// Directory part of a part name ("xl/worksheets/sheet1.xml" -> "xl/worksheets/").
std::string FolderOf(const std::string& part);
// A relative target resolved against a folder, with "../" segments removed.
std::string ResolvePartName(const std::string& folder, const std::string& target);

}  // namespace excelsim::xlsx
