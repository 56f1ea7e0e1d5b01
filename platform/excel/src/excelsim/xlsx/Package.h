#pragma once
// The zip package of an Open XML file: its parts by name and the relationships between them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "excelsim/xlsx/ReadBudget.h"

struct zip;

namespace excelsim::xlsx {

// A part parsed as XML, with what it holds charged to the package's budget until it goes. The tree
// is built in its own bytes, which it keeps.
class XmlPart : public pugi::xml_document {
 public:
  // Charged to the budget of the package it is read from (`package.Budget()`).
  explicit XmlPart(ReadBudget& budget) : m_charge(budget) {}

 private:
  friend class Package;
  HeldCharge m_charge;
  std::vector<unsigned char> m_bytes;
};

struct Relationship {
  std::string type;    // the last segment of the type URI: "worksheet", "drawing", "image", ...
  std::string target;  // the part name it resolves to, without a leading "/"
  bool external = false;
};

class Package {
 public:
  // Nothing when the file is not a readable zip archive. What is read from its parts, and built
  // from them, is charged to a budget of that many bytes.
  static std::unique_ptr<Package> Open(const std::string& path, std::size_t budgetBytes, std::string& error);
  ~Package();

  // A part's bytes, kept by the caller for as long as the workbook: nothing, too, when they are
  // more than the budget has left.
  std::optional<std::vector<unsigned char>> ReadPart(const std::string& name) const;
  // Parses a part as XML into a fresh XmlPart; false when it is missing, not well-formed or would
  // hold more than the budget has left.
  bool ReadXml(const std::string& name, XmlPart& doc) const;
  // What is left for building from the parts; spent once anything was refused for it.
  ReadBudget& Budget() const { return m_budget; }
  // The relationships of a part, by id ("xl/workbook.xml" reads "xl/_rels/workbook.xml.rels").
  std::map<std::string, Relationship> Relationships(const std::string& part) const;
  // The same, nothing when the part has a relationships part that cannot be read.
  std::optional<std::map<std::string, Relationship>> ReadRelationships(const std::string& part) const;

 private:
  bool Has(const std::string& name) const;
  std::optional<std::vector<unsigned char>> ReadBytes(const std::string& name, HeldCharge& charge) const;
  Package(zip* archive, std::size_t budgetBytes) : m_archive(archive), m_budget(budgetBytes) {}
  zip* m_archive;
  mutable ReadBudget m_budget;
};

// Directory part of a part name ("xl/worksheets/sheet1.xml" -> "xl/worksheets/").
std::string FolderOf(const std::string& part);
// A relative target resolved against a folder, with "../" segments removed.
std::string ResolvePartName(const std::string& folder, const std::string& target);

}  // namespace excelsim::xlsx
