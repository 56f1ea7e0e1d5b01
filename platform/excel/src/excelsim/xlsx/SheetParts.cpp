#include "excelsim/xlsx/SheetParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

#include "excelsim/Workbook.h"
#include "excelsim/xlsx/Styles.h"
#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {

namespace {

constexpr double kMaxColumnWidth = 255;  // characters
constexpr double kMaxRowHeight = 409.5;  // points
// A cell as the sheet keeps it: with its position, in a node of a balanced tree.
constexpr size_t kCellBytes = sizeof(std::pair<const std::pair<long, long>, Cell>) + 4 * sizeof(void*);

// At most what a text of UTF-8 takes once widened.
size_t WidenedBytes(const char* utf8) {
  return (std::strlen(utf8) + 1) * sizeof(wchar_t);
}

// Column widths as stored count characters with the cell margins; Excel shows whole pixels.
long StoredWidthToPixels(double width, long maxDigitWidth) {
  width = std::isnan(width) ? 0 : std::clamp(width, 0.0, kMaxColumnWidth);
  return static_cast<long>(
      std::trunc((256 * width + std::trunc(128.0 / maxDigitWidth)) / 256 * maxDigitWidth));
}

double RowHeightOf(pugi::xml_node node, const char* name) {
  double height = AttrNumber(node, name, 0);
  return std::isnan(height) ? 0 : std::clamp(height, 0.0, kMaxRowHeight);
}

// A range the sheet keeps in a list and indexes. The list grows by doubling: at most twice what it
// holds.
size_t KeptRangeBytes(const CellRange& range) {
  return 2 * sizeof(CellRange) + AreaIndex::BytesFor(range);
}

// Stops at the first range the budget cannot pay for.
std::vector<CellRange> ReadSqref(const std::wstring& sqref, ReadBudget& budget) {
  std::vector<CellRange> ranges;
  std::wistringstream in(sqref);
  std::wstring part;
  while (in >> part)
    if (auto range = ParseRange(part)) {
      if (!budget.Spend(KeptRangeBytes(*range))) break;
      ranges.push_back(*range);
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
  return 0;
}

long RuleOperator(const std::string& op) {
  static const char* const names[] = {
      "between",  "notBetween",         "equal",          "notEqual", "greaterThan",
      "lessThan", "greaterThanOrEqual", "lessThanOrEqual"};
  for (long i = 0; i < 8; ++i)
    if (op == names[i]) return i + 1;
  return 0;
}

// Days from the epoch of the date system to an ISO date "YYYY-MM-DD[THH:MM:SS]".
std::optional<double> IsoDateToSerial(const std::string& text, bool date1904) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0;
  double ss = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &y, &m, &d, &hh, &mm, &ss) < 3) return std::nullopt;
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400, yoe = y - era * 400;
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;  // from 1970-01-01
  double serial = date1904 ? days + 24107.0 : days + 25569.0;
  if (!date1904 && serial < 61) serial -= 1;  // before Excel's 29 February 1900
  return serial + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

// What a cell or a note holds of a rich text: its own copy of the text, and its runs.
size_t RichTextBytes(const RichString& rich) {
  return TextBytes(rich.text) + rich.runs.size() * kRunBytes;
}

// Gives the cell the text and its runs in the cell's font, unless the budget cannot pay for them.
void SetRichText(Cell& cell, const RichString& rich, const Workbook& book, ReadBudget& budget) {
  if (!budget.Spend(RichTextBytes(rich))) return;
  cell.value = CellValue::Text(rich.text);
  cell.runs = ResolveRuns(rich, book.Format(cell.formatIndex).font, book);
}

// The shared string the last cell showed, read once for a run of cells showing it.
struct LastSharedString {
  unsigned index = std::numeric_limits<unsigned>::max();
  RichString string;
};

void ReadCell(pugi::xml_node c, long row, long column, const SheetContext& context, LastSharedString& last,
              Worksheet& sheet) {
  if (!context.budget.Spend(kCellBytes)) return;
  Cell& cell = sheet.CellAt(row, column);
  cell.formatIndex = Attr(c, "s").as_uint();  // a cell without a style has the default, not its row's
  std::string type = Attr(c, "t").as_string();
  pugi::xml_node v = Child(c, "v");
  if (auto f = Child(c, "f")) {
    // Charged before it is widened: no character takes fewer bytes of UTF-8 than one.
    if (!context.budget.Spend(WidenedBytes(f.child_value()))) return;
    cell.formula = FromUtf8(f.child_value());
  }
  const Workbook& book = sheet.Book();
  if (type == "inlineStr") {
    SetRichText(cell, ReadRichString(Child(c, "is")), book, context.budget);
  } else if (!v) {
    return;
  } else if (type == "s") {
    unsigned index = v.text().as_uint();
    if (index < context.sharedStrings.size()) {
      if (last.index != index) last = {index, ReadRichString(context.sharedStrings[index])};
      // Each cell holds its own copy of the shared string.
      SetRichText(cell, last.string, book, context.budget);
    } else {
      cell.value = CellValue::Error(CellError::Ref);
    }
  } else if (type == "str") {
    std::wstring text = DecodeText(v.child_value());
    if (!context.budget.Spend(TextBytes(text))) return;
    cell.value = CellValue::Text(std::move(text));
  } else if (type == "b") {
    cell.value = CellValue::Boolean(v.text().as_int() != 0);
  } else if (type == "e") {
    CellError error = CellError::NA;
    ParseErrorText(FromUtf8(v.child_value()), error);
    cell.value = CellValue::Error(error);
  } else if (type == "d") {
    if (auto serial = IsoDateToSerial(v.child_value(), book.Date1904()))
      cell.value = CellValue::Number(*serial);
  } else {
    char* end = nullptr;
    double number = std::strtod(v.child_value(), &end);
    if (end != v.child_value()) cell.value = CellValue::Number(number);
  }
}

// Stops at the first entry the budget cannot pay for.
void ReadColumns(pugi::xml_node cols, Worksheet& sheet, ReadBudget& budget) {
  const long mdw = sheet.Book().MaxDigitWidth();
  for (auto col : Children(cols, "col")) {
    // Each of its settings may cut the spans already set.
    if (!budget.Spend(3 * Worksheet::kColumnSettingBytes)) return;
    long first = AttrInt(col, "min", 0, 1, kMaxColumns);
    long last = AttrInt(col, "max", first, first, kMaxColumns);
    if (auto width = Attr(col, "width"))
      sheet.SetColumnWidthPixels(first, last, StoredWidthToPixels(width.as_double(), mdw));
    if (AttrBool(col, "hidden", false)) sheet.SetColumnHidden(first, last, true);
    if (auto style = Attr(col, "style")) sheet.SetColumnFormat(first, last, style.as_uint());
  }
}

// Stops at the first range or rule the budget cannot pay for.
void ReadConditionalFormatting(pugi::xml_node node, const SheetContext& context, Worksheet& sheet) {
  if (!context.budget.Spend(sizeof(ConditionalFormatting))) return;
  ConditionalFormatting formatting;
  formatting.appliesTo = ReadSqref(AttrText(node, "sqref"), context.budget);
  for (auto r : Children(node, "cfRule")) {
    ConditionalRule rule;
    rule.type = RuleType(Attr(r, "type").as_string());
    rule.op = RuleOperator(Attr(r, "operator").as_string());
    rule.text = AttrText(r, "text");
    rule.priority = AttrInt(r, "priority", 0);
    rule.stopIfTrue = AttrBool(r, "stopIfTrue", false);
    for (auto f : Children(r, "formula")) rule.formulas.push_back(FromUtf8(f.child_value()));
    if (auto dxf = Attr(r, "dxfId"); dxf && dxf.as_uint() < context.dxfs.size())
      rule.format = context.dxfs[dxf.as_uint()];
    // Each rule holds its own copy of the format it applies; rules and their list are kept twice
    // over at most as the list grows.
    std::size_t bytes =
        2 * sizeof(ConditionalRule) + TextBytes(rule.text) + rule.formulas.capacity() * sizeof(std::wstring);
    for (const auto& formula : rule.formulas) bytes += TextBytes(formula);
    if (rule.format && rule.format->numberFormat) bytes += TextBytes(*rule.format->numberFormat);
    if (!context.budget.Spend(bytes)) return;
    formatting.rules.push_back(std::move(rule));
  }
  if (!formatting.appliesTo.empty()) sheet.AddConditionalFormatting(std::move(formatting));
}

}  // namespace

RichString ReadRichString(pugi::xml_node item) {
  RichString out;
  if (auto t = Child(item, "t")) out.text = DecodeText(t.child_value());
  long length = Utf16Length(out.text);
  for (auto r : Children(item, "r")) {
    if (length == kMaxCellCharacters) break;  // the runs beyond what a cell holds are cut with it
    std::wstring text =
        LeadingUtf16Units(DecodeText(Child(r, "t").child_value()), kMaxCellCharacters - length);
    RichString::Run run{length, Utf16Length(text), Child(r, "rPr")};
    length += run.length;
    out.text += text;
    out.runs.push_back(run);
  }
  return out;
}

std::vector<pugi::xml_node> ReadSharedStrings(const pugi::xml_document& doc, ReadBudget& budget) {
  std::vector<pugi::xml_node> items = Children(doc.first_child(), "si");
  if (!budget.Spend(items.capacity() * sizeof(pugi::xml_node))) return {};
  return items;
}

std::vector<TextRun> ResolveRuns(const RichString& string, const Font& base, const Workbook& book) {
  std::vector<TextRun> runs;
  if (string.runs.empty()) return runs;
  // A run with properties of its own takes nothing from the cell's font: what it leaves out is the
  // workbook's default font, plain and on the baseline.
  Font plain;
  plain.name = book.StandardFont().name;
  plain.size = book.StandardFont().size;
  for (const auto& run : string.runs) {
    TextRun resolved{run.start, run.length, run.properties ? plain : base};
    if (run.properties) ReadFontProperties(run.properties, book, resolved.font);
    runs.push_back(resolved);
  }
  return runs;
}

void ReadWorksheet(const pugi::xml_document& doc, const SheetContext& context, Worksheet& sheet) {
  pugi::xml_node root = doc.first_child();
  if (auto fmt = Child(root, "sheetFormatPr")) {
    if (Attr(fmt, "defaultColWidth"))
      sheet.SetStandardWidthPixels(
          StoredWidthToPixels(AttrNumber(fmt, "defaultColWidth", 0), sheet.Book().MaxDigitWidth()));
    else if (Attr(fmt, "baseColWidth"))
      sheet.SetStandardWidthPixels(
          (AttrInt(fmt, "baseColWidth", 8, 0, 255) * sheet.Book().MaxDigitWidth() + 5 + 7) / 8 * 8);
    if (Attr(fmt, "defaultRowHeight")) sheet.SetStandardHeight(RowHeightOf(fmt, "defaultRowHeight"));
  }
  ReadColumns(Child(root, "cols"), sheet, context.budget);
  if (context.budget.Spent()) return;
  long row = 0;
  LastSharedString last;
  for (auto r : Children(Child(root, "sheetData"), "row")) {
    row = Attr(r, "r") ? AttrInt(r, "r", 0, 0, kMaxRows + 1) : row + 1;
    if (row < 1 || row > kMaxRows) continue;
    const bool ownSettings = Attr(r, "ht") || Attr(r, "hidden") || Attr(r, "customFormat");
    if (ownSettings && !context.budget.Spend(Worksheet::kRowSettingBytes)) return;
    if (Attr(r, "ht")) sheet.SetRowHeight(row, RowHeightOf(r, "ht"));
    if (AttrBool(r, "hidden", false)) sheet.SetRowHidden(row, true);
    if (AttrBool(r, "customFormat", false) && Attr(r, "s")) sheet.SetRowFormat(row, Attr(r, "s").as_uint());
    long column = 0;
    for (auto c : Children(r, "c")) {
      if (auto ref = Attr(c, "r")) {
        auto pos = ParseRange(FromUtf8(ref.as_string()));
        if (!pos || pos->firstRow != row) continue;
        column = pos->firstColumn;
      } else {
        ++column;
      }
      if (column >= 1 && column <= kMaxColumns) ReadCell(c, row, column, context, last, sheet);
    }
    if (context.budget.Spent()) return;
  }
  for (auto merge : Children(Child(root, "mergeCells"), "mergeCell"))
    if (auto range = ParseRange(AttrText(merge, "ref"))) {
      if (!context.budget.Spend(KeptRangeBytes(*range))) return;
      sheet.AddMerge(*range);
    }
  for (auto cf : Children(root, "conditionalFormatting")) {
    ReadConditionalFormatting(cf, context, sheet);
    if (context.budget.Spent()) return;
  }
  if (auto print = Child(root, "printOptions")) sheet.SetPrintGridlines(AttrBool(print, "gridLines", false));
}

void ReadComments(const pugi::xml_document& doc, Worksheet& sheet, ReadBudget& budget) {
  pugi::xml_node root = doc.first_child();
  // The authors' names are held while the notes are read.
  HeldCharge authorsCharge(budget);
  std::vector<std::wstring> authors;
  for (auto a : Children(Child(root, "authors"), "author")) {
    if (!authorsCharge.Add(2 * sizeof(std::wstring) + WidenedBytes(a.child_value()))) return;
    authors.push_back(FromUtf8(a.child_value()));
  }
  for (auto c : Children(Child(root, "commentList"), "comment")) {
    auto pos = ParseRange(AttrText(c, "ref"));
    if (!pos) continue;
    Comment comment;
    unsigned author = Attr(c, "authorId").as_uint();
    RichString rich = ReadRichString(Child(c, "text"));
    // Each note holds its own copy of its author's name.
    const size_t authorBytes = author < authors.size() ? authors[author].size() * sizeof(wchar_t) : 0;
    if (!budget.Spend(sizeof(Comment) + authorBytes + RichTextBytes(rich))) return;
    if (author < authors.size()) comment.author = authors[author];
    comment.text = rich.text;
    Font commentFont;  // Excel's notes are written in Tahoma 9
    commentFont.name = L"Tahoma";
    commentFont.size = 9;
    comment.runs = ResolveRuns(rich, commentFont, sheet.Book());
    sheet.SetComment(pos->firstRow, pos->firstColumn, std::move(comment));
  }
}

}  // namespace excelsim::xlsx
