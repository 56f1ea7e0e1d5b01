/*
 * Turns part of a sheet into lines of JSON. ResolveDumpTarget parses a "Sheet!A1:B2" style target
 * into a sheet and a range. DumpLines then writes one compact object per cell in row-major order,
 * stopping before a byte limit would be passed, and then one object per shape, each group followed
 * by its members. Colours appear as "#RRGGBB" or "automatic", and invalid UTF-8 in text is
 * replaced rather than raising.
 */
#include "excelsim/WorkbookDump.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "excelsim/xlsx/Xml.h"

namespace excelsim {

namespace {

using nlohmann::json;
using xlsx::ToUtf8;

std::string Hex(XlRgb rgb) {
  // '#' and six hex digits plus the terminator fit in eight bytes.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  return buf;
}

json ColorJson(const XlColor& color) {
  return color.automatic ? json("automatic") : json(Hex(color.rgb));
}

const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Number:
      return "number";
    case ValueType::Text:
      return "text";
    case ValueType::Boolean:
      return "boolean";
    case ValueType::Error:
      return "error";
    case ValueType::Date:
      return "date";
    // Any other type, empty cells included, is written as "empty".
    default:
      return "empty";
  }
}

json FontJson(const Font& font) {
  return {{"name", ToUtf8(font.name)},
          {"size", font.size},
          {"bold", font.bold},
          {"italic", font.italic},
          {"underline", font.underline},
          {"strikethrough", font.strikethrough},
          {"color", ColorJson(font.color)},
          {"script", font.superscript ? "superscript"
                     : font.subscript ? "subscript"
                                      : "none"}};
}

json BorderJson(const Border& border) {
  return {{"lineStyle", border.lineStyle}, {"weight", border.weight}, {"color", ColorJson(border.color)}};
}

json CellJson(const Worksheet& sheet, long row, long column) {
  // The format is looked up once and feeds the font, interior, border and alignment keys below.
  const CellFormat& format = sheet.FormatOf(row, column);
  const Palette& palette = sheet.Book().Colors();
  const CellRange cell{row, column, row, column};
  json j;
  j["address"] = ToUtf8(AbsoluteAddress(cell));
  j["text"] = ToUtf8(sheet.Text(row, column));
  j["type"] = TypeName(sheet.TypeOf(row, column));
  j["numberFormat"] = ToUtf8(format.numberFormat);
  j["font"] = FontJson(format.font);
  auto runs = sheet.CharacterRuns(row, column);
  // Runs are written only when they add something: several runs, or one run whose font differs
  // from the cell's.
  if (runs.size() > 1 || (runs.size() == 1 && !(runs.front().font == format.font))) {
    json list = json::array();
    for (const auto& run : runs)
      list.push_back({{"start", run.start}, {"length", run.length}, {"font", FontJson(run.font)}});
    j["runs"] = list;
  }
  const Fill& fill = format.fill;
  j["interior"] = {{"colorIndex", InteriorColorIndex(fill, palette)},
                   {"color", Hex(InteriorColor(fill))},
                   {"pattern", fill.pattern},
                   {"patternColorIndex", InteriorPatternColorIndex(fill, palette)},
                   {"patternColor", ColorJson(fill.patternColor)}};
  const Borders& b = format.borders;
  j["borders"] = {{"left", BorderJson(b.left)},
                  {"top", BorderJson(b.top)},
                  {"bottom", BorderJson(b.bottom)},
                  {"right", BorderJson(b.right)},
                  {"diagonalDown", BorderJson(b.diagonalDown)},
                  {"diagonalUp", BorderJson(b.diagonalUp)}};
  const Alignment& a = format.alignment;
  j["horizontalAlignment"] = a.horizontal;
  j["verticalAlignment"] = a.vertical;
  j["indent"] = a.indent;
  j["orientation"] = a.Orientation();
  j["wrap"] = a.wrapText;
  j["shrink"] = a.shrinkToFit;
  j["mergeArea"] = ToUtf8(AbsoluteAddress(sheet.MergeArea(row, column)));
  j["left"] = sheet.Left(cell);
  j["top"] = sheet.Top(cell);
  j["width"] = sheet.Width(cell);
  j["height"] = sheet.Height(cell);
  // Hidden when either its column or its row is hidden.
  j["hidden"] = sheet.ColumnHidden(column) || sheet.RowHidden(row);
  // The "comment" key is present only when the cell has a comment.
  if (const Comment* comment = sheet.FindComment(row, column)) j["comment"] = ToUtf8(comment->text);
  return j;
}

void ShapeLines(const Shape& shape, const std::wstring& group, std::vector<std::string>& lines) {
  json j{{"shape", ToUtf8(shape.name)},
         {"id", shape.id},
         {"type", shape.type},
         {"autoShapeType", shape.autoShapeType},
         {"preset", ToUtf8(shape.preset)},
         {"connector", shape.connector},
         {"left", shape.left},
         {"top", shape.top},
         {"width", shape.width},
         {"height", shape.height},
         {"rotation", shape.rotation},
         {"visible", shape.visible},
         {"flip", {shape.horizontalFlip, shape.verticalFlip}},
         {"line",
          {{"visible", shape.line.visible},
           {"weight", shape.line.weight},
           {"color", Hex(shape.line.color)},
           {"dashStyle", shape.line.dashStyle}}},
         {"fill", {{"visible", shape.fill.visible}, {"color", Hex(shape.fill.color)}}}};
  // The keys below appear only when set, so readers must treat them as optional.
  if (!group.empty()) j["group"] = ToUtf8(group);
  if (shape.connector) j["connectorType"] = shape.connectorType;
  if (!shape.adjustments.empty()) j["adjustments"] = shape.adjustments;
  if (!shape.text.paragraphs.empty()) j["text"] = ToUtf8(shape.text.Text());
  if (!shape.imageBytes.empty())
    j["image"] = {{"type", ToUtf8(shape.imageType)}, {"bytes", shape.imageBytes.size()}};
  if (shape.type == msoChart)
    j["chart"] = {{"kind", ToUtf8(shape.chart.kind)}, {"series", shape.chart.series.size()}};
  // Indent -1 gives one line per object; the replace handler substitutes invalid UTF-8 instead of
  // throwing.
  lines.push_back(j.dump(-1, ' ', false, json::error_handler_t::replace));
  // Children follow their parent, each naming that parent as its group; deeper levels name only
  // their immediate parent.
  for (const auto& child : shape.children) ShapeLines(child, shape.name, lines);
}

// A sheet whose merges or formats reach across millions of cells still dumps in bounded time and
// space: what is written counts, whatever the cells' lines weigh.
// False when the lines stopped at `maxBytes` before the last cell.
bool CellLines(const Worksheet& sheet, const CellRange& range, size_t maxBytes,
               std::vector<std::string>& lines) {
  size_t written = 0;
  for (long row = range.firstRow; row <= range.lastRow; ++row)
    for (long column = range.firstColumn; column <= range.lastColumn; ++column) {
      std::string line = CellJson(sheet, row, column).dump(-1, ' ', false, json::error_handler_t::replace);
      // The +1 counts the newline between lines. The line that would pass maxBytes is dropped, and
      // lines already pushed stay.
      written += line.size() + 1;
      if (written > maxBytes) return false;
      lines.push_back(std::move(line));
    }
  return true;
}

}  // namespace

bool ResolveDumpTarget(const Workbook& book, const std::wstring& target, DumpTarget& out,
                       std::wstring& error) {
  // An empty target means the first sheet and its used range, or a default CellRange when it has
  // none.
  if (target.empty()) {
    out.sheet = &book.Sheet(0);
    out.range = out.sheet->UsedRange().value_or(CellRange{});
    return true;
  }
  // Splitting at the last '!' lets the sheet name itself contain '!'.
  size_t bang = target.rfind(L'!');
  std::wstring sheetName = bang == std::wstring::npos ? L"" : target.substr(0, bang);
  std::wstring address = bang == std::wstring::npos ? target : target.substr(bang + 1);
  // Surrounding single quotes are removed: "'Q1 Data'!A1" looks up "Q1 Data".
  if (sheetName.size() >= 2 && sheetName.front() == L'\'' && sheetName.back() == L'\'')
    sheetName = sheetName.substr(1, sheetName.size() - 2);
  // An empty name, as in "!A1", also means the first sheet.
  out.sheet = sheetName.empty() ? &book.Sheet(0) : book.FindSheet(sheetName);
  if (!out.sheet) {
    error = L"no sheet named " + sheetName;
    return false;
  }
  auto range = ParseRange(address);
  if (!range) {
    error = L"not a range: " + address;
    return false;
  }
  out.range = *range;
  return true;
}

std::vector<std::string> DumpLines(const DumpTarget& target, size_t maxBytes, bool* cut) {
  std::vector<std::string> lines;
  // Without a sheet, nothing is written and cut is left untouched.
  if (!target.sheet) return lines;
  // Whole columns or rows stop at the used range: nobody wants a million empty cells.
  CellRange range = target.range;
  const CellRange used = target.sheet->UsedRange().value_or(CellRange{});
  // A range spanning every row or column is cut to the used range but never ends before it starts:
  // "A:A" on a sheet used through row 40 ends at row 40.
  if (range.Rows() == kMaxRows) range.lastRow = std::max(used.lastRow, range.firstRow);
  if (range.Columns() == kMaxColumns) range.lastColumn = std::max(used.lastColumn, range.firstColumn);
  const bool whole = CellLines(*target.sheet, range, maxBytes, lines);
  // cut is optional and reports whether the cells stopped early.
  if (cut != nullptr) *cut = !whole;
  // Shapes follow the cells even when the cells were cut, and their bytes are not counted against
  // maxBytes.
  for (const auto& shape : target.sheet->Shapes()) ShapeLines(shape, L"", lines);
  return lines;
}

}  // namespace excelsim
