#include "com/WorkbookWriter.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <excelsim/CellRange.h>
#include <standin/Xml.h>
#include "com/TextCodec.h"

namespace excelcom {
namespace {

std::string Number(double n) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", n);
  return buffer;
}

std::string CellXml(long row, long column, const excelsim::Cell& cell) {
  std::string ref = ToUtf8(excelsim::ColumnName(column)) + std::to_string(row);
  std::string formula = cell.formula.empty() ? "" : "<f>" + standin::XmlEscaped(cell.formula) + "</f>";
  const auto& v = cell.value;
  switch (v.kind) {
    case excelsim::CellValue::Kind::Number:
      return "<c r=\"" + ref + "\">" + formula + "<v>" + Number(v.number) + "</v></c>";
    case excelsim::CellValue::Kind::Boolean:
      return "<c r=\"" + ref + "\" t=\"b\">" + formula + "<v>" + (v.boolean ? "1" : "0") + "</v></c>";
    case excelsim::CellValue::Kind::Error:
      return "<c r=\"" + ref + "\" t=\"e\">" + formula + "<v>" + ToUtf8(excelsim::ErrorText(v.error)) +
             "</v></c>";
    case excelsim::CellValue::Kind::Text:
      if (!formula.empty())
        return "<c r=\"" + ref + "\" t=\"str\">" + formula + "<v>" + standin::XmlEscaped(v.text) + "</v></c>";
      return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
             standin::XmlEscaped(v.text) + "</t></is></c>";
    case excelsim::CellValue::Kind::Empty:
      return "";
  }
  return "";
}

std::string SheetXml(const excelsim::Worksheet& sheet) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  long currentRow = 0;
  for (const auto& [position, cell] : sheet.Cells()) {
    std::string cellXml = CellXml(position.first, position.second, cell);
    if (cellXml.empty()) continue;
    if (position.first != currentRow) {
      if (currentRow != 0) xml += "</row>";
      currentRow = position.first;
      xml += "<row r=\"" + std::to_string(currentRow) + "\">";
    }
    xml += cellXml;
  }
  if (currentRow != 0) xml += "</row>";
  return xml + "</sheetData></worksheet>";
}

bool AddEntry(zip_t* archive, const std::string& name, const std::string& content) {
  void* copy = std::malloc(content.size() ? content.size() : 1);
  if (!copy) return false;
  std::memcpy(copy, content.data(), content.size());
  zip_source_t* source = zip_source_buffer(archive, copy, content.size(), 1);
  if (!source) {
    std::free(copy);
    return false;
  }
  if (zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(source);
    return false;
  }
  return true;
}

// The core properties' modified date, as a W3C date and time in UTC.
std::string W3cDateTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

bool WriteWorkbook(const excelsim::Workbook& book, const std::filesystem::path& file) {
  int error = 0;
  zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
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
    std::string n = std::to_string(i + 1);
    types +=
        "<Override PartName=\"/xl/worksheets/sheet" + n +
        ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    const auto& sheet = book.Sheet(i);
    std::string state = sheet.Visible() == excelsim::xlSheetHidden       ? " state=\"hidden\""
                        : sheet.Visible() == excelsim::xlSheetVeryHidden ? " state=\"veryHidden\""
                                                                         : "";
    sheets += "<sheet name=\"" + standin::XmlEscaped(sheet.Name()) + "\" sheetId=\"" + n + "\"" + state +
              " r:id=\"rId" + n + "\"/>";
    relations += "<Relationship Id=\"rId" + n +
                 "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet" +
                 n + ".xml\"/>";
    ok = ok && AddEntry(archive, "xl/worksheets/sheet" + n + ".xml", SheetXml(sheet));
  }
  std::string rootRelations =
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"xl/workbook.xml\"/>";
  if (const auto saved = book.LastSaved()) {
    types +=
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>";
    rootRelations +=
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/>";
    ok = ok &&
         AddEntry(archive, "docProps/core.xml",
                  header +
                      "<cp:coreProperties "
                      "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                      "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                      "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" +
                      W3cDateTime(*saved) + "</dcterms:modified></cp:coreProperties>");
  }
  types += "</Types>";
  ok = ok && AddEntry(archive, "[Content_Types].xml", types);
  ok = ok &&
       AddEntry(archive, "_rels/.rels",
                header +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                    rootRelations + "</Relationships>");
  ok = ok &&
       AddEntry(
           archive, "xl/workbook.xml",
           header +
               "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
               sheets + "</sheets></workbook>");
  ok = ok &&
       AddEntry(archive, "xl/_rels/workbook.xml.rels",
                header +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                    relations + "</Relationships>");
  if (!ok) {
    zip_discard(archive);
    return false;
  }
  return zip_close(archive) == 0;
}

}  // namespace excelcom
