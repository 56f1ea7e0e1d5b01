/*
 * Reads the worksheet, shared strings and comments parts of a workbook into Worksheet objects.
 * Cells of type "s" index into the shared strings held in SheetContext. Rich text is kept as
 * RichString runs whose font is left empty when the run has none, and RunsIn later fills that font
 * with the cell's or the comment's font. ReadWorksheet goes through the sheet format, columns,
 * rows and cells, then merges and conditional formats, and only after those calls IndexAreas.
 * Sizes, row numbers and column numbers from the file are clamped or skipped when they fall
 * outside the sheet's limits.
 */
#include "excelsim/xlsx/SheetParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "excelsim/Workbook.h"
#include "excelsim/xlsx/Styles.h"
#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {

namespace {

constexpr double kMaxColumnWidth = 255;  // characters
constexpr double kMaxRowHeight = 409.5;  // points
// Column widths as stored count characters with the cell margins; Excel shows whole pixels.
long StoredWidthToPixels(double width, long maxDigitWidth) {
  // For example, a width of 8.43 with a max digit width of 7: trunc(128/7) is 18, and (2158.08 +
  // 18) / 256 * 7 is about 59.5, which truncates to 59 pixels. A NaN width becomes 0, and every
  // width is clamped to 0..255 first.
  width = std::isnan(width) ? 0 : std::clamp(width, 0.0, kMaxColumnWidth);
  return static_cast<long>(
      std::trunc((256 * width + std::trunc(128.0 / maxDigitWidth)) / 256 * maxDigitWidth));
}

double RowHeightOf(pugi::xml_node node, const char* name) {
  // A missing or NaN height gives 0. Any other height is clamped to 0..409.5 points.
  double height = AttrNumber(node, name, 0);
  return std::isnan(height) ? 0 : std::clamp(height, 0.0, kMaxRowHeight);
}

// The ranges of a list of references apart by blanks, each widened alone: the list is not copied
// whole.
std::vector<CellRange> ReadSqref(const char* sqref) {
  constexpr const char* kBlanks = " \t\r\n";
  const std::string_view list(sqref);
  std::vector<CellRange> ranges;
  // "A1:B2  C5" yields two ranges. A token that does not parse is dropped without ending the list.
  // When the last token runs to the end of the list, end is npos, substr takes the rest, and the
  // next search ends the loop.
  for (std::size_t start = list.find_first_not_of(kBlanks); start != std::string_view::npos;) {
    const std::size_t end = list.find_first_of(kBlanks, start);
    if (auto range = ParseRange(FromUtf8(std::string(list.substr(start, end - start)))))
      ranges.push_back(*range);
    start = list.find_first_not_of(kBlanks, end);
  }
  return ranges;
}

long RuleType(const std::string& type) {
  if (type == "cellIs") return xlCellValue;
  if (type == "expression") return xlExpression;
  if (type == "colorScale") return xlColorScale;
  if (type == "dataBar") return xlDatabar;
  if (type == "iconSet") return xlIconSets;
  if (type == "top10") return xlTop10;
  if (type == "uniqueValues" || type == "duplicateValues") return xlUniqueValues;
  if (type == "containsText" || type == "notContainsText" || type == "beginsWith" || type == "endsWith")
    return xlTextString;
  if (type == "containsBlanks") return xlBlanksCondition;
  if (type == "notContainsBlanks") return xlNoBlanksCondition;
  if (type == "containsErrors") return xlErrorsCondition;
  if (type == "notContainsErrors") return xlNoErrorsCondition;
  if (type == "timePeriod") return xlTimePeriod;
  if (type == "aboveAverage") return xlAboveAverageCondition;
  // Unknown types become 0.
  return 0;
}

long RuleOperator(const std::string& op) {
  static const char* const names[] = {
      "between",  "notBetween",         "equal",          "notEqual", "greaterThan",
      "lessThan", "greaterThanOrEqual", "lessThanOrEqual"};
  // Operators are numbered 1 to 8 in list order. An unknown or missing operator is 0.
  for (long i = 0; i < 8; ++i)
    if (op == names[i]) return i + 1;
  return 0;
}

// Days from the epoch of the date system to an ISO date "YYYY-MM-DD[THH:MM:SS]".
std::optional<double> IsoDateToSerial(const std::string& text, bool date1904) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0;
  double ss = 0;
  // At least the year, month and day must parse. Missing time fields stay 0.
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &y, &m, &d, &hh, &mm, &ss) < 3) return std::nullopt;
  // Counting years from March puts the leap day at the end of the year, so January and February
  // belong to the year before. For "1970-01-01", y becomes 1969, era is 4, yoe is 369 and doy is
  // 306, so days comes to 0 and the serial is 25569. A time of "T12:00:00" adds 0.5.
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400, yoe = y - era * 400;
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;  // from 1970-01-01
  double serial = date1904 ? days + 24107.0 : days + 25569.0;
  if (!date1904 && serial < 61) serial -= 1;  // before Excel's 29 February 1900
  return serial + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

// Gives the cell the text and its runs in the cell's font.
void SetRichText(Cell& cell, const RichString& rich, const Workbook& book) {
  cell.value = CellValue::Text(FromUtf8(rich.text));
  // This relies on formatIndex being set already, because runs without fonts take the font of the
  // cell's format.
  cell.runs = RunsIn(rich, book.Format(cell.formatIndex).font);
}

void ReadCell(pugi::xml_node c, long row, long column, const SheetContext& context, Worksheet& sheet) {
  Cell& cell = sheet.CellAt(row, column);
  // This is set before any value, because SetRichText reads the cell's font from this index.
  cell.formatIndex = Attr(c, "s").as_uint();  // a cell without a style has the default, not its row's
  std::string type = Attr(c, "t").as_string();
  pugi::xml_node v = Child(c, "v");
  if (auto f = Child(c, "f")) cell.formula = FromUtf8(f.child_value(), kMaxFormulaCharacters);
  const Workbook& book = sheet.Book();
  // Inline strings keep their text in is rather than v, so they are handled before the return for
  // a missing v.
  if (type == "inlineStr") {
    SetRichText(cell, ReadRichString(Child(c, "is"), book), book);
  } else if (!v) {
    return;
  } else if (type == "s") {
    unsigned index = v.text().as_uint();
    // An index past the end of the shared strings makes the cell a #REF! error rather than
    // skipping it.
    if (index < context.sharedStrings.size()) {
      SetRichText(cell, context.sharedStrings[index], book);
    } else {
      cell.value = CellValue::Error(CellError::Ref);
    }
  } else if (type == "str") {
    cell.value = CellValue::Text(DecodeText(v.child_value()));
  } else if (type == "b") {
    cell.value = CellValue::Boolean(v.text().as_int() != 0);
  } else if (type == "e") {
    // The error starts as #N/A, and that stays the value unless ParseErrorText sets another.
    CellError error = CellError::NA;
    ParseErrorText(FromUtf8(v.child_value()), error);
    cell.value = CellValue::Error(error);
  } else if (type == "d") {
    // A date that does not parse leaves the cell's value unchanged.
    if (auto serial = IsoDateToSerial(v.child_value(), book.Date1904()))
      cell.value = CellValue::Number(*serial);
  } else {
    char* end = nullptr;
    double number = std::strtod(v.child_value(), &end);
    // Text with no leading number leaves the value unchanged. Any characters after a number are
    // ignored.
    if (end != v.child_value()) cell.value = CellValue::Number(number);
  }
}

void ReadColumns(pugi::xml_node cols, Worksheet& sheet) {
  const long mdw = sheet.Book().MaxDigitWidth();
  for (auto col : Children(cols, "col")) {
    // min and max are passed with bounds of 1 and kMaxColumns, and max defaults to min with min as
    // its lower bound.
    long first = AttrInt(col, "min", 0, 1, kMaxColumns);
    long last = AttrInt(col, "max", first, first, kMaxColumns);
    if (auto width = Attr(col, "width"))
      sheet.SetColumnWidthPixels(first, last, StoredWidthToPixels(width.as_double(), mdw));
    if (AttrBool(col, "hidden", false)) sheet.SetColumnHidden(first, last, true);
    if (auto style = Attr(col, "style")) sheet.SetColumnFormat(first, last, style.as_uint());
  }
}

void ReadConditionalFormatting(pugi::xml_node node, const SheetContext& context, Worksheet& sheet) {
  ConditionalFormatting formatting;
  formatting.appliesTo = ReadSqref(Attr(node, "sqref").as_string());
  for (auto r : Children(node, "cfRule")) {
    ConditionalRule rule;
    rule.type = RuleType(Attr(r, "type").as_string());
    rule.op = RuleOperator(Attr(r, "operator").as_string());
    rule.text = AttrText(r, "text");
    rule.priority = AttrInt(r, "priority", 0);
    rule.stopIfTrue = AttrBool(r, "stopIfTrue", false);
    for (auto f : Children(r, "formula"))
      rule.formulas.push_back(FromUtf8(f.child_value(), kMaxFormulaCharacters));
    // A dxfId out of range keeps the rule's default format.
    if (auto dxf = Attr(r, "dxfId"); dxf && dxf.as_uint() < context.dxfs.size())
      rule.format = context.dxfs[dxf.as_uint()];
    formatting.rules.push_back(std::move(rule));
  }
  // A block whose sqref yields no valid range is dropped together with all its rules.
  if (!formatting.appliesTo.empty()) sheet.AddConditionalFormatting(std::move(formatting));
}

}  // namespace

RichString ReadRichString(pugi::xml_node item, const Workbook& book) {
  RichString out;
  std::wstring whole;
  if (auto t = Child(item, "t")) whole = DecodeText(t.child_value());
  long length = Utf16Length(whole);
  for (auto r : Children(item, "r")) {
    // Once the text reaches kMaxCellCharacters, the remaining runs are not read. A run that would
    // cross the limit is shortened to fit.
    if (length == kMaxCellCharacters) break;  // the runs beyond what a cell holds are cut with it
    std::wstring text =
        LeadingUtf16Units(DecodeText(Child(r, "t").child_value()), kMaxCellCharacters - length);
    // A run starts at the length so far, which counts the text from a plain t element and then any
    // earlier runs.
    RichString::Run run{length, Utf16Length(text), std::nullopt};
    if (auto properties = Child(r, "rPr")) {
      // A run with properties of its own takes nothing from the cell's font: what it leaves out is
      // the workbook's default font, plain and on the baseline.
      run.font.emplace();
      run.font->name = book.StandardFont().name;
      run.font->size = book.StandardFont().size;
      ReadFontProperties(properties, book, *run.font);
    }
    length += run.length;
    whole += text;
    out.runs.push_back(std::move(run));
  }
  out.text = ToUtf8(whole);
  return out;
}

std::vector<RichString> ReadSharedStrings(const pugi::xml_document& doc, const Workbook& book) {
  std::vector<RichString> strings;
  // Only si elements count, in document order, so a string's position here is the index that a
  // cell's "s" value refers to.
  for (auto item : doc.first_child().children())
    if (item.type() == pugi::node_element && std::strcmp(LocalName(item.name()), "si") == 0)
      strings.push_back(ReadRichString(item, book));
  return strings;
}

std::vector<TextRun> RunsIn(const RichString& string, const Font& cellFont) {
  std::vector<TextRun> runs;
  runs.reserve(string.runs.size());
  // A run without its own font takes the given font: the cell's font for cells, or Tahoma 9 for
  // comments.
  for (const auto& run : string.runs) runs.push_back({run.start, run.length, run.font.value_or(cellFont)});
  return runs;
}

void ReadWorksheet(const pugi::xml_document& doc, const SheetContext& context, Worksheet& sheet) {
  pugi::xml_node root = doc.first_child();
  if (auto fmt = Child(root, "sheetFormatPr")) {
    // defaultColWidth takes precedence over baseColWidth. For baseColWidth 8 with a max digit
    // width of 7, integer division gives (56 + 5 + 7) / 8 * 8 = 64 pixels, which rounds 61 up to a
    // multiple of 8.
    if (Attr(fmt, "defaultColWidth"))
      sheet.SetStandardWidthPixels(
          StoredWidthToPixels(AttrNumber(fmt, "defaultColWidth", 0), sheet.Book().MaxDigitWidth()));
    else if (Attr(fmt, "baseColWidth"))
      sheet.SetStandardWidthPixels(
          (AttrInt(fmt, "baseColWidth", 8, 0, 255) * sheet.Book().MaxDigitWidth() + 5 + 7) / 8 * 8);
    if (Attr(fmt, "defaultRowHeight")) sheet.SetStandardHeight(RowHeightOf(fmt, "defaultRowHeight"));
  }
  ReadColumns(Child(root, "cols"), sheet);
  long row = 0;
  for (auto r : Children(Child(root, "sheetData"), "row")) {
    // A row without r follows the previous row. A row number outside 1..kMaxRows is skipped by the
    // next check, and a following row without r continues counting from it.
    row = Attr(r, "r") ? AttrInt(r, "r", 0, 0, kMaxRows + 1) : row + 1;
    if (row < 1 || row > kMaxRows) continue;
    if (Attr(r, "ht")) sheet.SetRowHeight(row, RowHeightOf(r, "ht"));
    if (AttrBool(r, "hidden", false)) sheet.SetRowHidden(row, true);
    // A row's style counts only when customFormat is set.
    if (AttrBool(r, "customFormat", false) && Attr(r, "s")) sheet.SetRowFormat(row, Attr(r, "s").as_uint());
    long column = 0;
    for (auto c : Children(r, "c")) {
      if (auto ref = Attr(c, "r")) {
        auto pos = ParseRange(FromUtf8(ref.as_string()));
        // A cell whose r does not parse, or names another row, is skipped. The column counter
        // stays where it was for the next cell without r.
        if (!pos || pos->firstRow != row) continue;
        column = pos->firstColumn;
      } else {
        // A cell without r is the one after the previous cell, so the first such cell in a row is
        // column 1.
        ++column;
      }
      if (column >= 1 && column <= kMaxColumns) ReadCell(c, row, column, context, sheet);
    }
  }
  for (auto merge : Children(Child(root, "mergeCells"), "mergeCell"))
    if (auto range = ParseRange(AttrText(merge, "ref"))) sheet.AddMerge(*range);
  for (auto cf : Children(root, "conditionalFormatting")) ReadConditionalFormatting(cf, context, sheet);
  // This is called only after all merges and conditional formats have been added.
  sheet.IndexAreas();
  if (auto print = Child(root, "printOptions")) sheet.SetPrintGridlines(AttrBool(print, "gridLines", false));
}

void ReadComments(const pugi::xml_document& doc, Worksheet& sheet) {
  pugi::xml_node root = doc.first_child();
  std::vector<std::wstring> authors;
  for (auto a : Children(Child(root, "authors"), "author")) authors.push_back(FromUtf8(a.child_value()));
  for (auto c : Children(Child(root, "commentList"), "comment")) {
    auto pos = ParseRange(AttrText(c, "ref"));
    if (!pos) continue;
    Comment comment;
    // An authorId past the end of the author list leaves the comment without an author.
    unsigned author = Attr(c, "authorId").as_uint();
    RichString rich = ReadRichString(Child(c, "text"), sheet.Book());
    if (author < authors.size()) comment.author = authors[author];
    comment.text = FromUtf8(rich.text);
    Font commentFont;  // Excel's notes are written in Tahoma 9
    commentFont.name = L"Tahoma";
    commentFont.size = 9;
    comment.runs = RunsIn(rich, commentFont);
    // Only the top-left cell of the ref receives the comment.
    sheet.SetComment(pos->firstRow, pos->firstColumn, std::move(comment));
  }
}

}  // namespace excelsim::xlsx
