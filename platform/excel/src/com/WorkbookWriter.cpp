/*
 * Builds a minimal xlsx package from a workbook's sheets alone. It writes one XML part per sheet
 * holding its non-empty cells' values and formulas, plus the workbook part listing the sheets with
 * their visibility. It also writes the relationship parts, the content-types part, and core
 * properties when the book has a saved date. Every part goes into one zip builder, and the package
 * is produced only when every addition succeeded.
 */
#include "com/WorkbookWriter.h"

#include <excelsim/CellRange.h>
#include <standin/Xml.h>
#include "com/TextCodec.h"
#include "excelsim/xlsxsave/CellXml.h"
#include "excelsim/xlsxsave/PackageParts.h"
#include "excelsim/xlsxsave/ZipArchives.h"

namespace excelcom {
namespace {

std::string SheetXml(const excelsim::Worksheet& sheet) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  // Row numbers start at 1, so 0 marks that no row element is open yet.
  long currentRow = 0;
  for (const auto& [position, cell] : sheet.Cells()) {
    // A cell with neither a value nor a formula writes nothing, so rows with only such cells never
    // appear.
    if (cell.value.kind == excelsim::CellValue::Kind::Empty && cell.formula.empty()) continue;
    // A row element opens whenever the row number changes, which needs Cells to yield each row's
    // cells together. Example: cells B3, C3 and A5 give <row r="3"> holding B3 and C3, then
    // </row><row r="5"> holding A5.
    if (position.first != currentRow) {
      if (currentRow != 0) xml += "</row>";
      currentRow = position.first;
      xml += "<row r=\"" + std::to_string(currentRow) + "\">";
    }
    const std::string reference =
        ToUtf8(excelsim::ColumnName(position.second)) + std::to_string(position.first);
    xml += excelsim::xlsxsave::CellElement("", " r=\"" + reference + "\"", cell.value, cell.formula);
  }
  if (currentRow != 0) xml += "</row>";
  return xml + "</sheetData></worksheet>";
}

}  // namespace

std::optional<std::string> NewWorkbookPackage(const excelsim::Workbook& book) {
  excelsim::xlsxsave::ZipBuilder archive;
  const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  std::string types =
      header +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  std::string sheets, relations;
  bool ok = true;
  for (size_t i = 0; i < book.SheetCount(); ++i) {
    // Sheet i is numbered i + 1 in its part name, sheetId and relationship id, so the first sheet
    // is sheet1.xml with rId1.
    std::string n = std::to_string(i + 1);
    types +=
        "<Override PartName=\"/xl/worksheets/sheet" + n +
        ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    const auto& sheet = book.Sheet(i);
    // Only hidden and very hidden sheets get a state attribute; a visible sheet leaves it out.
    std::string state = sheet.Visible() == excelsim::xlSheetHidden       ? " state=\"hidden\""
                        : sheet.Visible() == excelsim::xlSheetVeryHidden ? " state=\"veryHidden\""
                                                                         : "";
    sheets += "<sheet name=\"" + standin::XmlEscaped(sheet.Name()) + "\" sheetId=\"" + n + "\"" + state +
              " r:id=\"rId" + n + "\"/>";
    relations += "<Relationship Id=\"rId" + n +
                 "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet" +
                 n + ".xml\"/>";
    // Chaining with && skips every later Add once one has failed, while the XML strings are still
    // built.
    ok = ok && archive.Add("xl/worksheets/sheet" + n + ".xml", SheetXml(sheet));
  }
  std::string rootRelations =
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"xl/workbook.xml\"/>";
  // The core properties part and its root relationship rId2 are written only when the book has a
  // saved date; SaveWorkbookAs sets one before calling here.
  if (const auto saved = book.LastSaved()) {
    types += std::string("<Override PartName=\"/docProps/core.xml\" ContentType=\"") +
             excelsim::xlsxsave::kCorePropertiesContentType + "\"/>";
    rootRelations += std::string("<Relationship Id=\"rId2\" Type=\"") +
                     excelsim::xlsxsave::kCorePropertiesRelationship + "\" Target=\"docProps/core.xml\"/>";
    ok = ok && archive.Add("docProps/core.xml", excelsim::xlsxsave::NewCoreProperties(*saved));
  }
  types += "</Types>";
  ok = ok && archive.Add("[Content_Types].xml", types);
  ok = ok && archive.Add("_rels/.rels",
                         header +
                             "<Relationships "
                             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                             rootRelations + "</Relationships>");
  ok = ok &&
       archive.Add(
           "xl/workbook.xml",
           header +
               "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
               sheets + "</sheets></workbook>");
  ok = ok &&
       archive.Add(
           "xl/_rels/workbook.xml.rels",
           header + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
               relations + "</Relationships>");
  if (!ok) return std::nullopt;
  return archive.Finish();
}

}  // namespace excelcom
