/*
 * Writes a workbook back into the xlsx file it was loaded from, changing only the parts that
 * differ. PackageSaver reloads that file, checks that its sheets match the workbook's by count and
 * name, finds the workbook, sheet and core property parts, and rewrites each worksheet part whose
 * cells changed. It then drops the calculation chain when formulas changed and sets the modified
 * date, collecting new bytes in `m_parts`, and last rebuilds the archive entry by entry. Any
 * failing step gives nothing.
 */
#include "excelsim/XlsxWriter.h"

#include <zip.h>

#include <map>
#include <memory>
#include <set>

#include <standin/NoCase.h>
#include <standin/SimHome.h>

#include "excelsim/XlsxReader.h"
#include "excelsim/xlsx/Package.h"
#include "excelsim/xlsx/Xml.h"
#include "excelsim/xlsxsave/ChangedCells.h"
#include "excelsim/xlsxsave/PackageParts.h"
#include "excelsim/xlsxsave/SheetCells.h"
#include "excelsim/xlsxsave/ZipArchives.h"

namespace excelsim {
namespace {

using namespace xlsxsave;
using xlsx::Attr;
using xlsx::FromUtf8;

// Part names are compared as the package reader finds them: without regard to case.
struct PartNameLess {
  // Names are widened and compared without case, so "xl/Workbook.xml" and "xl/workbook.xml" are
  // one key.
  bool operator()(const std::string& a, const std::string& b) const {
    return standin::LessNoCase(FromUtf8(a), FromUtf8(b));
  }
};

// Where the package keeps what a save changes.
struct Layout {
  std::map<std::string, xlsx::Relationship> rootRelationships;
  std::string workbook;
  std::map<std::string, xlsx::Relationship> workbookRelationships;
  std::vector<std::string> sheets;  // each sheet's part in the workbook's order; empty for no worksheet
  std::string coreProperties;       // empty when there are none
};

// With the folder "xl/", the part "xl/workbook.xml" has its relationships in
// "xl/_rels/workbook.xml.rels".
std::string RelationshipsPartOf(const std::string& part) {
  const std::string folder = xlsx::FolderOf(part);
  return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

// The first relationship of a type, as the reader takes it; nothing when there is none.
std::optional<std::pair<std::string, xlsx::Relationship>> OfType(
    const std::map<std::string, xlsx::Relationship>& relationships, const std::string& type) {
  // The map is ordered by id as text, so "rId10" comes before "rId2" and wins when both have the
  // type; external targets are passed over.
  for (const auto& [id, relationship] : relationships)
    if (relationship.type == type && !relationship.external) return std::pair(id, relationship);
  return std::nullopt;
}

std::optional<Layout> ReadLayout(const xlsx::Package& package) {
  Layout layout;
  // An empty name asks for the package's root relationships, which must name the workbook; the
  // core properties are optional.
  auto root = package.ReadRelationships("");
  if (!root) return std::nullopt;
  layout.rootRelationships = std::move(*root);
  const auto workbook = OfType(layout.rootRelationships, "officeDocument");
  if (!workbook) return std::nullopt;
  layout.workbook = workbook->second.target;
  if (const auto core = OfType(layout.rootRelationships, "core-properties"))
    layout.coreProperties = core->second.target;
  auto relationships = package.ReadRelationships(layout.workbook);
  xlsx::XmlPart document;
  if (!relationships || !package.ReadXml(layout.workbook, document)) return std::nullopt;
  layout.workbookRelationships = std::move(*relationships);
  // Each sheet element names its part through a relationship id; an id not found fails the whole
  // layout, and a sheet whose relationship is not a worksheet keeps an empty entry, so indices
  // stay those of the workbook's sheets.
  for (auto sheet : xlsx::Children(xlsx::Child(document.first_child(), "sheets"), "sheet")) {
    const auto found = layout.workbookRelationships.find(Attr(sheet, "id", true).as_string());
    if (found == layout.workbookRelationships.end()) return std::nullopt;
    layout.sheets.push_back(found->second.type == "worksheet" ? found->second.target : "");
  }
  return layout;
}

class PackageSaver {
 public:
  PackageSaver(const Workbook& book, const std::wstring& source)
      : m_book(book), m_source(source), m_native(standin::NativePath(source).native()) {}

  std::optional<std::string> Save() {
    // The file as it now stands on disk is both the base for the cell comparison and the package
    // whose bytes are kept.
    LoadResult saved = LoadXlsx(m_source);
    std::string zipError;
    m_package = xlsx::Package::Open(m_native, zipError);
    // Sheets are paired by index, so a workbook whose sheets were added, removed or renamed since
    // cannot be saved this way.
    if (!saved.workbook || !m_package || !SameSheets(*saved.workbook)) return std::nullopt;
    auto layout = ReadLayout(*m_package);
    if (!layout || layout->sheets.size() != m_book.SheetCount()) return std::nullopt;
    m_layout = std::move(*layout);
    bool formulasChanged = false;
    for (std::size_t i = 0; i < m_book.SheetCount(); ++i) {
      const CellChanges changes =
          ChangedCells(saved.workbook->Sheet(i), m_book.Sheet(i), saved.workbook->FormatCount());
      if (changes.empty()) continue;
      const std::string& part = m_layout.sheets[i];
      // A changed sheet with no worksheet part, or whose part cannot be read or rewritten, stops
      // the save.
      const auto bytes = part.empty() ? std::nullopt : Part(part);
      const auto rewrite = bytes ? RewriteSheetCells(*bytes, changes) : std::nullopt;
      if (!rewrite) return std::nullopt;
      m_parts[part] = rewrite->part;
      formulasChanged = formulasChanged || rewrite->formulasChanged;
    }
    // Checked after all sheets, so the chain is dropped once, whichever sheets changed formulas.
    if (formulasChanged && !LeaveOutCalculationChain()) return std::nullopt;
    if (const auto when = m_book.LastSaved(); when && !SetSaveTime(*when)) return std::nullopt;
    return Package();
  }

 private:
  bool SameSheets(const Workbook& saved) const {
    if (saved.SheetCount() != m_book.SheetCount()) return false;
    for (std::size_t i = 0; i < saved.SheetCount(); ++i)
      if (saved.Sheet(i).Name() != m_book.Sheet(i).Name()) return false;
    return true;
  }

  // A part as the save has it so far: changed, or as the package holds it.
  std::optional<std::string> Part(const std::string& name) const {
    // A changed copy wins over the package's bytes, so two changes to one part, such as the
    // content types edited for the chain and for new core properties, build on each other.
    if (const auto changed = m_parts.find(name); changed != m_parts.end()) return changed->second;
    const auto bytes = m_package->ReadPart(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }

  // On a part that cannot be read or a change that fails, `m_parts` is left as it was and false is
  // returned.
  template <class Change>
  bool ChangePart(const std::string& name, Change change) {
    const auto bytes = Part(name);
    const std::optional<std::string> changed = bytes ? change(*bytes) : std::nullopt;
    if (!changed) return false;
    m_parts[name] = *changed;
    return true;
  }

  // A package without content types has none to change.
  template <class Change>
  bool ChangeContentTypes(Change change) {
    return !Part(kContentTypes) || ChangePart(kContentTypes, change);
  }

  bool LeaveOutCalculationChain() {
    const auto chain = OfType(m_layout.workbookRelationships, "calcChain");
    if (!chain) return true;
    // An empty entry keeps the chain's part out of the new package.
    m_parts[chain->second.target] = std::nullopt;
    // Content types name parts from the package root with a leading slash; the match ignores case.
    const std::wstring partName = FromUtf8("/" + chain->second.target);
    // Both the workbook's relationship to the chain and the chain's override must go; the save
    // fails if either part cannot be changed.
    return ChangePart(RelationshipsPartOf(m_layout.workbook),
                      [&](const std::string& part) {
                        return WithoutChildren(part, [&](pugi::xml_node relationship) {
                          return chain->first == Attr(relationship, "Id").as_string();
                        });
                      }) &&
           ChangeContentTypes([&](const std::string& part) {
             return WithoutChildren(part, [&](pugi::xml_node type) {
               return xlsx::LocalName(type.name()) == std::string_view("Override") &&
                      standin::EqualNoCase(xlsx::AttrText(type, "PartName"), partName);
             });
           });
  }

  bool SetSaveTime(std::int64_t when) {
    if (!m_layout.coreProperties.empty())
      return ChangePart(m_layout.coreProperties,
                        [&](const std::string& part) { return WithModifiedDate(part, when); });
    std::string name = "docProps/core.xml";
    for (int n = 1; Part(name); ++n) name = "docProps/core" + std::to_string(n) + ".xml";
    m_parts[name] = NewCoreProperties(when);
    std::string id = "rId1";
    for (int n = 2; m_layout.rootRelationships.contains(id); ++n) id = "rId" + std::to_string(n);
    // The new part needs both a root relationship of the core-properties type and a content type
    // override.
    return ChangePart("_rels/.rels",
                      [&](const std::string& part) {
                        return WithChildAdded(part, "Relationship",
                                              " Id=\"" + id + "\" Type=\"" + kCorePropertiesRelationship +
                                                  "\" Target=\"" + name + "\"");
                      }) &&
           ChangeContentTypes([&](const std::string& part) {
             return WithChildAdded(
                 part, "Override",
                 " PartName=\"/" + name + "\" ContentType=\"" + kCorePropertiesContentType + "\"");
           });
  }

  // Every entry of the file in its order, changed or as it is stored, then the new parts.
  std::optional<std::string> Package() {
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> source(zip_open(m_native.c_str(), ZIP_RDONLY, &error),
                                                          &zip_discard);
    if (!source) return std::nullopt;
    ZipBuilder package;
    std::set<std::string, PartNameLess> placed;
    const zip_int64_t entries = zip_get_num_entries(source.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
      const auto index = static_cast<zip_uint64_t>(i);
      const char* name = zip_get_name(source.get(), index, ZIP_FL_ENC_RAW);
      if (!name || !EntryReadsWhole(source.get(), index)) return std::nullopt;
      // The lookup ignores case, so a changed part is written under the name its entry has in the
      // file.
      const auto changed = m_parts.find(name);
      if (changed == m_parts.end()) {
        if (!package.Copy(source.get(), index)) return std::nullopt;
      } else if (changed->second && placed.insert(name).second && !package.Add(name, *changed->second)) {
        return std::nullopt;
      }
    }
    for (const auto& [name, bytes] : m_parts)
      if (bytes && !placed.contains(name) && !package.Add(name, *bytes)) return std::nullopt;
    return package.Finish();
  }

  static constexpr const char* kContentTypes = "[Content_Types].xml";

  const Workbook& m_book;
  const std::wstring m_source;
  const std::string m_native;
  std::unique_ptr<xlsx::Package> m_package;
  Layout m_layout;
  // The parts the save changes, by name: their new bytes, or nothing for a part left out.
  std::map<std::string, std::optional<std::string>, PartNameLess> m_parts;
};

}  // namespace

std::optional<std::string> SaveIntoPackage(const Workbook& book, const std::wstring& source) {
  return PackageSaver(book, source).Save();
}

}  // namespace excelsim
