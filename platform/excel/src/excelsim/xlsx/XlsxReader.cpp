/*
 * Loads an xlsx file into a Workbook within an allocation budget, returning either the workbook or
 * an error text. LoadXlsx opens the package and hands it to ReadWorkbook, which finds the workbook
 * part through the root relationships. It reads theme, styles and shared strings before any sheet,
 * because sheet reading resolves colours, formats and string indexes against them. Each listed
 * sheet is then added in order, and its worksheet part, comments and drawing are read; defined
 * names come last so a print area can refer to its sheet by index. A missing or unreadable sheet,
 * styles or shared-string part stops loading with an error, while a theme or comments part that
 * fails to read is skipped.
 */
#include "excelsim/XlsxReader.h"

#include <filesystem>
#include <new>

#include <standin/AllocationTally.h>
#include <standin/SimHome.h>
#include "excelsim/xlsx/CoreProperties.h"
#include "excelsim/xlsx/Drawing.h"
#include "excelsim/xlsx/Package.h"
#include "excelsim/xlsx/SheetParts.h"
#include "excelsim/xlsx/Styles.h"
#include "excelsim/xlsx/Xml.h"

namespace excelsim {

namespace {

using namespace xlsx;

// The workbook part named by the package's root relationships ("officeDocument").
std::string FindWorkbookPart(const Package& package) {
  // Relationships("") are the package-level ones. An empty result means no workbook part, which
  // ReadWorkbook reports as an error.
  for (const auto& [id, rel] : package.Relationships(""))
    if (rel.type == "officeDocument") return rel.target;
  return "";
}

// The map iterates in id order, so when several relationships share a type, the one with the
// smallest id is returned.
const Relationship* FindByType(const std::map<std::string, Relationship>& rels, const std::string& type) {
  for (const auto& [id, rel] : rels)
    if (rel.type == type) return &rel;
  return nullptr;
}

// "Sheet1!$A$1:$C$5,Sheet1!$E$1" -> "$A$1:$C$5,$E$1", as PageSetup.PrintArea gives it.
std::wstring StripSheetNames(const std::wstring& refersTo) {
  // A quote toggles quoting, so a '!' or ',' inside a quoted sheet name is kept as text. A '!'
  // drops everything read so far for the current range, which is the sheet name. Worked:
  // "'A,B'!$A$1" keeps the comma inside the quotes in part, then '!' clears part, leaving "$A$1".
  // A range with no sheet name passes through unchanged.
  std::wstring out, part;
  bool quoted = false;
  for (wchar_t c : refersTo) {
    if (c == L'\'') quoted = !quoted;
    if (c == L'!' && !quoted) {
      part.clear();
      continue;
    }
    if (c == L',' && !quoted) {
      out += part + L",";
      part.clear();
      continue;
    }
    part += c;
  }
  return out + part;
}

// A part the workbook cannot be shown without (its sheets, shared strings and styles): when one is
// missing, cut short, fails its check sum or is not well-formed, Excel refuses the file rather
// than show it half read.
std::wstring DamagedPartText(const std::string& part) {
  return L"the part " + FromUtf8(part) + L" is damaged";
}

void ReadSheet(const Package& package, const std::string& part, const pugi::xml_document& doc,
               const SheetContext& context, Worksheet& sheet) {
  ReadWorksheet(doc, context, sheet);
  // Comments and drawings are found through the sheet part's own relationships. A comments part
  // that cannot be read is skipped without an error, unlike the sheet itself.
  auto rels = package.Relationships(part);
  if (const Relationship* comments = FindByType(rels, "comments")) {
    XmlPart commentsDoc;
    if (package.ReadXml(comments->target, commentsDoc)) ReadComments(commentsDoc, sheet);
  }
  if (auto drawing = Child(doc.first_child(), "drawing")) {
    // The drawing's id attribute is prefixed (r:id), so Attr is asked for the prefixed form. An id
    // missing from the relationships, or an external target, is skipped.
    auto rel = rels.find(Attr(drawing, "id", true).as_string());
    if (rel != rels.end() && !rel->second.external) ReadDrawing(package, rel->second.target, sheet);
  }
}

LoadResult ReadWorkbook(const Package& package, const std::wstring& path) {
  LoadResult result;
  const std::string workbookPart = FindWorkbookPart(package);
  XmlPart workbookDoc;
  // Besides existing and parsing, the part's root element must be named workbook, in any
  // namespace; otherwise the file is refused.
  if (workbookPart.empty() || !package.ReadXml(workbookPart, workbookDoc) ||
      std::string(LocalName(workbookDoc.first_child().name())) != "workbook") {
    result.error = L"the file holds no readable workbook part";
    return result;
  }
  auto book = std::make_unique<Workbook>();
  // The folder and file name are stored separately, both taken from the native form of the path.
  const std::filesystem::path file = standin::NativePath(path);
  book->SetFile(standin::WidePath(file.parent_path()), standin::WidePath(file.filename()));
  pugi::xml_node root = workbookDoc.first_child();
  book->SetDate1904(AttrBool(Child(root, "workbookPr"), "date1904", false));
  book->SetLastSaved(ReadLastSaved(package));

  // Without the workbook's relationships no sheet, style or string part can be located, so this
  // failure is fatal.
  const auto workbookRels = package.ReadRelationships(workbookPart);
  if (!workbookRels) {
    result.error = DamagedPartText(workbookPart) + L": its relationships cannot be read";
    return result;
  }
  const auto& rels = *workbookRels;
  // The theme is read before the styles, because style colours that name a theme slot are resolved
  // while the styles are read. A theme that fails to read leaves the theme slots as they were.
  if (const Relationship* theme = FindByType(rels, "theme")) {
    XmlPart doc;
    if (package.ReadXml(theme->target, doc)) ReadTheme(doc, *book);
  }
  StyleTables tables;
  // Styles and shared strings may be absent, but once listed they must read. When absent, the dxf
  // table and the string list simply stay empty.
  if (const Relationship* styles = FindByType(rels, "styles")) {
    XmlPart doc;
    if (!package.ReadXml(styles->target, doc)) {
      result.error = DamagedPartText(styles->target);
      return result;
    }
    tables = ReadStyles(doc, *book);
  }
  std::vector<RichString> strings;
  if (const Relationship* sst = FindByType(rels, "sharedStrings")) {
    XmlPart doc;
    if (!package.ReadXml(sst->target, doc)) {
      result.error = DamagedPartText(sst->target);
      return result;
    }
    strings = ReadSharedStrings(doc, *book);
  }
  // The context holds references to strings and tables.dxfs, which live until every sheet has been
  // read.
  const SheetContext context{strings, tables.dxfs};

  for (auto s : Children(Child(root, "sheets"), "sheet")) {
    // The sheet is added before its relationship is checked, so sheet positions follow the
    // workbook's list.
    Worksheet& sheet = book->AddSheet(AttrText(s, "name", kMaxSheetNameCharacters));
    std::string state = Attr(s, "state").as_string();
    sheet.SetVisible(state == "hidden"       ? xlSheetHidden
                     : state == "veryHidden" ? xlSheetVeryHidden
                                             : xlSheetVisible);
    auto rel = rels.find(Attr(s, "id", true).as_string());
    if (rel == rels.end()) {
      result.error = L"the workbook's sheet " + sheet.Name() + L" is not in the file";
      return result;
    }
    // A sheet whose relationship is not a worksheet stays in the book unread and empty, and still
    // counts toward SheetCount.
    if (rel->second.type != "worksheet") continue;
    XmlPart sheetDoc;
    if (!package.ReadXml(rel->second.target, sheetDoc)) {
      result.error = DamagedPartText(rel->second.target);
      return result;
    }
    ReadSheet(package, rel->second.target, sheetDoc, context, sheet);
  }
  if (book->SheetCount() == 0) {
    result.error = L"the workbook has no sheets";
    return result;
  }
  // Names are read after all sheets so localSheetId can index them. The id is clamped to [-1,
  // 1000000], with -1 for a name without a sheet. Only a Print_Area scoped to an existing sheet
  // sets that sheet's print area, and every name, that one included, is added to the book.
  for (auto n : Children(Child(root, "definedNames"), "definedName")) {
    DefinedName name{AttrText(n, "name", kMaxDefinedNameCharacters),
                     FromUtf8(n.child_value(), kMaxFormulaCharacters),
                     AttrInt(n, "localSheetId", -1, -1, 1000000), AttrBool(n, "hidden", false)};
    if (name.name == L"_xlnm.Print_Area" && name.localSheet >= 0 &&
        static_cast<size_t>(name.localSheet) < book->SheetCount())
      book->Sheet(name.localSheet).SetPrintArea(StripSheetNames(name.refersTo));
    book->AddName(std::move(name));
  }
  result.workbook = std::move(book);
  return result;
}

}  // namespace

// The tally lives inside the try block, so opening the archive and reading the workbook are both
// counted. Of the returns shown here, only the exhausted-budget one sets the third field to true.
LoadResult LoadXlsx(const std::wstring& path, std::size_t budgetBytes) {
  try {
    // All that reading allocates is counted, whatever holds it; past the budget, the allocation that
    // would pass it throws, and unwinding frees what was built.
    const standin::AllocationTally tally(budgetBytes);
    std::string zipError;
    auto package = Package::Open(standin::NativePath(path).native(), zipError);
    // A zip that cannot be opened reports the archive's own error text after the prefix.
    if (!package) return {nullptr, L"not a readable workbook file: " + FromUtf8(zipError)};
    return ReadWorkbook(*package, path);
  } catch (const std::bad_alloc&) {
    return {nullptr, kNoResourcesText, true};
  }
}

}  // namespace excelsim
