/*
 * Keeps one sheet's cells in a map keyed by (row, column), next to sparse row records and column
 * spans keyed by their first column. Formats live in the workbook and are referred to by index,
 * looked up on the cell first, then its row, then its column, and otherwise index 0. Column widths
 * are kept in pixels and row heights in points, and pixels become points at 0.75. ColumnLeft and
 * RowTop cache running sums of each span's or row's difference from the standard size;
 * SplitColumns clears the column sums, and the row setters call RowsChanged. Merges and
 * conditional formats are numbered in the order they were added, and that order settles overlaps
 * and ties.
 */
#include "excelsim/Worksheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "excelsim/NumberFormat.h"
#include "excelsim/Workbook.h"
#include "standin/FontFaces.h"

namespace excelsim {

namespace {

// 96 screen pixels per inch against 72 points per inch, so a 64-pixel column is 48 points.
constexpr double kPointsPerPixel = 0.75;
// The margins and the grid line of a cell, in pixels: its text never takes them.
constexpr long kCellPadding = 5;

// A number wider than its cell is neither cut nor run into the next cell: Excel fills the cell
// with number signs instead, as many as fit whole. It measures the whole text at once, summing the
// advances unrounded, so a text wider only by the fractions of its characters' pixels is too wide.
std::wstring FitNumber(std::wstring text, const Font& font, long innerPixels, bool fillsCell) {
  const standin::FontFace& face = standin::FaceFor(font.name, font.bold, font.italic);
  // Font size in points turned into pixels: an 11-point font has an em of about 14.67 pixels.
  const double pixelsPerEm = font.size * 96.0 / 72.0;
  // A text that fits once its summed width is rounded comes back unchanged; when the format asks
  // to fill the cell, the check is skipped and the cell always gets signs.
  if (!fillsCell && std::lround(face.Width(text) * pixelsPerEm) <= innerPixels) return text;
  // A sign's advance in whole pixels, as the screen font's hinting keeps it.
  const long sign = std::max(1L, static_cast<long>(std::floor(face.Advance(L'#') * pixelsPerEm)));
  // Whole signs only, and at least one: 59 inner pixels with a 7-pixel sign give 8 signs, and a
  // cell narrower than one sign still shows one.
  return std::wstring(static_cast<size_t>(std::max(1L, innerPixels / sign)), L'#');
}

}  // namespace

Worksheet::Worksheet(Workbook& book, std::wstring name) : m_book(&book), m_name(std::move(name)) {}

const Cell* Worksheet::FindCell(long row, long column) const {
  auto it = m_cells.find({row, column});
  return it == m_cells.end() ? nullptr : &it->second;
}

// Only rows 1..kMaxRows and columns 1..kMaxColumns exist, and any other position throws.
Cell& Worksheet::CellAt(long row, long column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw std::out_of_range("no such cell");
  // An existing cell comes back as it is, so only a new cell inherits a row or column format, and
  // later row or column formats leave it unchanged.
  auto [it, added] = m_cells.try_emplace({row, column});
  if (added) {
    // A new cell takes its row's format, else its column's, as typing into it does in Excel.
    auto r = m_rows.find(row);
    if (r != m_rows.end() && r->second.formatIndex)
      it->second.formatIndex = *r->second.formatIndex;
    else if (const ColumnSpan* span = FindColumn(column); span && span->formatIndex)
      it->second.formatIndex = *span->formatIndex;
  }
  return it->second;
}

void Worksheet::SetValue(long row, long column, CellValue value) {
  Cell& cell = CellAt(row, column);
  cell.value = std::move(value);
  cell.formula.clear();  // a value put over a formula replaces it, as typing does in Excel
}

// The cached result is stored as the value, so Text, TypeOf and the others show it; nothing here
// evaluates the formula.
void Worksheet::SetFormula(long row, long column, std::wstring formula, CellValue cached) {
  Cell& cell = CellAt(row, column);
  cell.formula = std::move(formula);
  cell.value = std::move(cached);
}

void Worksheet::SetFormat(long row, long column, const CellFormat& format) {
  // The cell keeps only the index the workbook returns for the format.
  CellAt(row, column).formatIndex = m_book->AddFormat(format);
}

void Worksheet::SetRuns(long row, long column, std::vector<TextRun> runs) {
  // CharacterRuns uses these only while the cell holds text.
  CellAt(row, column).runs = std::move(runs);
}

// The order matches a new cell's inheritance, but any stored cell answers with its own index, even
// one created before its row or column got a format; a position with no cell and no row or column
// format gets index 0.
size_t Worksheet::FormatIndexOf(long row, long column) const {
  if (const Cell* cell = FindCell(row, column)) return cell->formatIndex;
  auto r = m_rows.find(row);
  if (r != m_rows.end() && r->second.formatIndex) return *r->second.formatIndex;
  if (const ColumnSpan* span = FindColumn(column); span && span->formatIndex) return *span->formatIndex;
  return 0;
}

const CellFormat& Worksheet::FormatOf(long row, long column) const {
  return m_book->Format(FormatIndexOf(row, column));
}

std::shared_ptr<const ParsedNumberFormat> Worksheet::NumberFormatOf(long row, long column) const {
  return m_book->NumberFormatOf(FormatIndexOf(row, column));
}

ValueType Worksheet::TypeOf(long row, long column) const {
  const Cell* cell = FindCell(row, column);
  if (!cell) return ValueType::Empty;
  switch (cell->value.kind) {
    case CellValue::Kind::Number:
      // A number is a Date only through its number format, since the stored value is the same
      // number either way.
      return NumberFormatOf(row, column)->IsDate() ? ValueType::Date : ValueType::Number;
    case CellValue::Kind::Text:
      return ValueType::Text;
    case CellValue::Kind::Boolean:
      return ValueType::Boolean;
    case CellValue::Kind::Error:
      return ValueType::Error;
    default:
      return ValueType::Empty;
  }
}

std::wstring Worksheet::Text(long row, long column) const {
  const Cell* cell = FindCell(row, column);
  if (!cell) return L"";
  const auto numberFormat = NumberFormatOf(row, column);
  switch (cell->value.kind) {
    case CellValue::Kind::Number: {
      // The count of digits the cell or its merged area holds is passed to the number format,
      // together with the workbook's 1904 date setting.
      FormattedText formatted =
          numberFormat->Number(cell->value.number, m_book->Date1904(), DigitsAcross(row, column));
      const CellFormat& format = FormatOf(row, column);
      // This is the width of the whole merge area, so a merged cell's number is measured across
      // all its columns.
      const long pixels = AreaPixels(row, column);
      // Turned or stacked numbers are not measured across the cell.
      const bool across = format.alignment.rotation == 0 && !format.alignment.verticalText;
      // Zero pixels means every column under the cell is hidden or zero wide; such a cell, like
      // one set to shrink, keeps its full text.
      if (pixels == 0 || !across || format.alignment.shrinkToFit) return formatted.text;
      // The inner width drops the padding and never goes below 0, so a number in a 4-pixel column
      // becomes a single sign.
      return FitNumber(std::move(formatted.text), format.font, std::max(0L, pixels - kCellPadding),
                       formatted.fillsCell);
    }
    case CellValue::Kind::Text:
      // Text goes through the format's text section, while booleans and errors ignore the format.
      return numberFormat->Text(cell->value.text).text;
    case CellValue::Kind::Boolean:
      return cell->value.boolean ? L"TRUE" : L"FALSE";
    case CellValue::Kind::Error:
      return ErrorText(cell->value.error);
    default:
      return L"";
  }
}

std::vector<TextRun> Worksheet::CharacterRuns(long row, long column) const {
  const Cell* cell = FindCell(row, column);
  // Stored runs count only for a text value; any other value gets one run covering its displayed
  // text, measured in UTF-16 units, in the cell's font.
  if (cell && !cell->runs.empty() && cell->value.kind == CellValue::Kind::Text) return cell->runs;
  return {TextRun{0, Utf16Length(Text(row, column)), FormatOf(row, column).font}};
}

// Spans are keyed by first column and never overlap. With a span 3..5, column 4 finds it as the
// span before upper_bound(4), while column 6 reaches the same span but lies past its last column
// and gets nothing.
const Worksheet::ColumnSpan* Worksheet::FindColumn(long column) const {
  auto it = m_columns.upper_bound(column);
  if (it == m_columns.begin()) return nullptr;
  --it;
  return column <= it->second.last ? &it->second : nullptr;
}

// Makes [first, last] one span of its own, splitting the spans it cuts.
Worksheet::ColumnSpan& Worksheet::SplitColumns(long first, long last) {
  // This is used as is when no old span covers the whole range, so a range cut from several spans
  // starts with no width, no hiding and no format.
  ColumnSpan merged{first, last, std::nullopt, false, std::nullopt};
  auto it = m_columns.upper_bound(first);
  // Steps back to a span that starts left of first but reaches into it.
  if (it != m_columns.begin() && std::prev(it)->second.last >= first) --it;
  std::vector<ColumnSpan> cut;
  while (it != m_columns.end() && it->second.first <= last) {
    const ColumnSpan span = it->second;
    it = m_columns.erase(it);
    // Only the parts of each old span outside [first, last] survive, each with that span's
    // settings: splitting 2..10 at 4..6 leaves 2..3 and 7..10.
    if (span.first < first)
      cut.push_back({span.first, first - 1, span.pixels, span.hidden, span.formatIndex});
    if (span.last > last) cut.push_back({last + 1, span.last, span.pixels, span.hidden, span.formatIndex});
    // A span covering the whole range passes its settings to the new span, so 4..6 cut from 2..10
    // keeps that span's width.
    if (span.first <= first && span.last >= last)
      merged = {first, last, span.pixels, span.hidden, span.formatIndex};
  }
  for (const ColumnSpan& span : cut) m_columns.emplace(span.first, span);
  // Column positions depend on the spans, so ColumnLeft must rebuild its sums.
  m_columnOffsets.clear();
  // Any span that started at first was erased above, so this insert always succeeds.
  return m_columns.emplace(first, merged).first->second;
}

long Worksheet::StandardWidthPixels() const {
  if (m_standardWidthPixels) return *m_standardWidthPixels;
  // Eight digits and the cell margins, rounded up to a multiple of 8 pixels.
  long pixels = 8 * m_book->MaxDigitWidth() + 5;
  // With a maximum digit width of 7, 8 × 7 + 5 = 61 pixels, rounded up to 64.
  return (pixels + 7) / 8 * 8;
}

void Worksheet::SetColumnWidth(long first, long last, double characters) {
  const long mdw = m_book->MaxDigitWidth();
  // Below one character the margins scale with the width, and from one character up they are added
  // whole: 8.43 characters at 7 pixels give 59 + 5 = 64, and 0.5 gives 6.
  long pixels = characters < 1 ? std::lround(characters * (mdw + 5)) : std::lround(characters * mdw) + 5;
  SetColumnWidthPixels(first, last, pixels);
}

void Worksheet::SetColumnWidthPixels(long first, long last, long pixels) {
  // A negative width is stored as 0, which ColumnHidden then reports as hidden.
  SplitColumns(first, last).pixels = std::max(0L, pixels);
}

void Worksheet::SetColumnHidden(long first, long last, bool hidden) {
  SplitColumns(first, last).hidden = hidden;
}

void Worksheet::SetColumnFormat(long first, long last, size_t formatIndex) {
  SplitColumns(first, last).formatIndex = formatIndex;
}

// Heights feed RowTop's cached sums, so each change that can move a row calls RowsChanged; a row
// format alone does not.
void Worksheet::SetRowHeight(long row, double points) {
  m_rows[row].height = std::max(0.0, points);
  RowsChanged();
}
void Worksheet::SetRowHidden(long row, bool hidden) {
  m_rows[row].hidden = hidden;
  RowsChanged();
}
void Worksheet::SetRowFormat(long row, size_t formatIndex) {
  m_rows[row].formatIndex = formatIndex;
}

// A column counts as hidden either by its flag or by a width of 0 pixels.
bool Worksheet::ColumnHidden(long column) const {
  const ColumnSpan* span = FindColumn(column);
  return (span && span->hidden) || ColumnPixels(column) == 0;
}

bool Worksheet::RowHidden(long row) const {
  // Hidden rows report a height of 0, so this covers both the flag and a zero height.
  return RowHeight(row) == 0;
}

// No span, or a span without its own width, falls back to the standard width; a hidden span is 0
// pixels wide whatever width it stores.
long Worksheet::ColumnPixels(long column) const {
  const ColumnSpan* span = FindColumn(column);
  if (!span) return StandardWidthPixels();
  if (span->hidden) return 0;
  return span->pixels ? *span->pixels : StandardWidthPixels();
}

long Worksheet::AreaPixels(long row, long column) const {
  CellRange area = MergeArea(row, column);
  long pixels = 0;
  // A cell outside any merge gets a one-cell area, so the result is then just its column's width.
  for (long c = area.firstColumn; c <= area.lastColumn; ++c) pixels += ColumnPixels(c);
  return pixels;
}

int Worksheet::DigitsAcross(long row, long column) const {
  const long pixels = AreaPixels(row, column);
  // A cell that is not shown keeps the text it would have in a column of standard width.
  if (pixels == 0) return std::numeric_limits<int>::max();
  // 64 pixels less 5 of padding, divided by a 7-pixel digit, hold 8 digits.
  return static_cast<int>(std::max(0L, pixels - kCellPadding) / m_book->MaxDigitWidth());
}

double Worksheet::ColumnWidthCharacters(long column) const {
  const long mdw = m_book->MaxDigitWidth();
  const long pixels = ColumnPixels(column);
  // This is the inverse of SetColumnWidth: 64 pixels with 7-pixel digits give 59 / 7 = 8.428...,
  // rounded to 8.43.
  double characters =
      pixels < mdw + 5 ? static_cast<double>(pixels) / (mdw + 5) : static_cast<double>(pixels - 5) / mdw;
  return std::round(characters * 100) / 100;
}

double Worksheet::ColumnWidth(long column) const {
  return ColumnPixels(column) * kPointsPerPixel;
}

double Worksheet::RowHeight(long row) const {
  auto it = m_rows.find(row);
  if (it == m_rows.end()) return m_standardHeight;
  if (it->second.hidden) return 0;
  return it->second.height ? *it->second.height : m_standardHeight;
}

double Worksheet::ColumnLeft(long column) const {
  const long standard = StandardWidthPixels();
  // The sums are rebuilt when they were cleared, or when the standard width they were taken at has
  // changed.
  if (m_columnOffsets.empty() || m_columnOffsetsStandard != standard) {
    m_columnOffsets.clear();
    long before = 0;
    for (const auto& [first, span] : m_columns) {
      const long own = span.hidden ? 0 : (span.pixels ? *span.pixels : standard);
      // Each entry keeps its span's range, how much wider than standard each of its columns is,
      // and the total of that difference over all spans to its left.
      m_columnOffsets.push_back({first, span.last, own - standard, before});
      before += (span.last - first + 1) * (own - standard);
    }
    m_columnOffsetsStandard = standard;
  }
  // The count starts as if every column left of this one had the standard width, and the spans
  // then correct it.
  long pixels = (column - 1) * standard;
  // The last span starting left of the column holds the sum for every span before it.
  auto after = std::upper_bound(m_columnOffsets.begin(), m_columnOffsets.end(), column - 1,
                                [](long c, const ColumnOffset& offset) { return c < offset.first; });
  if (after != m_columnOffsets.begin()) {
    const ColumnOffset& span = *std::prev(after);
    // With a standard width of 64 and span 2..3 at 100, ColumnLeft(5) is 4 × 64 + 2 × 36 = 328
    // pixels, or 246 points.
    pixels += span.before + (std::min(span.last, column - 1) - span.first + 1) * span.ownLessStandard;
  }
  return pixels * kPointsPerPixel;
}

void Worksheet::SetStandardHeight(double points) {
  m_standardHeight = std::max(0.0, points);
  RowsChanged();
}

double Worksheet::RowTop(long row) const {
  // The sums are built once from all row records and reused until they are empty again. Each entry
  // pairs a row with the total difference from standard height up to and including that row, after
  // a (0, 0) entry for rows above any record.
  if (m_rowOffsets.empty()) {
    double sum = 0;
    m_rowOffsets.emplace_back(0, 0.0);
    for (const auto& [r, info] : m_rows) {
      sum += RowHeight(r) - m_standardHeight;
      m_rowOffsets.emplace_back(r, sum);
    }
  }
  // The last entry above this row holds the sum for every row above it.
  auto above = std::lower_bound(m_rowOffsets.begin(), m_rowOffsets.end(), row,
                                [](const std::pair<long, double>& entry, long r) { return entry.first < r; });
  // With a standard height of 15 and row 3 at 30, RowTop(4) is 3 × 15 + 15 = 60, and RowTop(3) is
  // 30.
  return (row - 1) * m_standardHeight + std::prev(above)->second;
}

double Worksheet::Width(const CellRange& range) const {
  // The range is inclusive, so its width is the left edge of the column after it less its own left
  // edge.
  return ColumnLeft(range.lastColumn + 1) - ColumnLeft(range.firstColumn);
}

double Worksheet::Height(const CellRange& range) const {
  return RowTop(range.lastRow + 1) - RowTop(range.firstRow);
}

CellPosition Worksheet::CellAtPoint(double left, double top) const {
  CellPosition pos;
  // Walks from the first column adding widths until the right edge passes the point; a point on a
  // border belongs to the column after it, and the walk stops at the last column.
  double right = ColumnWidth(1);
  while (pos.column < kMaxColumns && right <= left) right += ColumnWidth(++pos.column);
  // Rows are found the same way, adding heights until the bottom edge passes the point.
  double bottom = RowHeight(1);
  while (pos.row < kMaxRows && bottom <= top) bottom += RowHeight(++pos.row);
  return pos;
}

void Worksheet::AddMerge(const CellRange& range) {
  // The id is the merge's position, taken before the push so it matches its slot in m_merges.
  m_mergeIndex.Add(range, static_cast<std::uint32_t>(m_merges.size()));
  m_merges.push_back(range);
}

void Worksheet::IndexAreas() const {
  m_mergeIndex.IndexPending();
  m_conditionalIndex.IndexPending();
}

CellRange Worksheet::MergeArea(long row, long column) const {
  const std::vector<std::uint32_t> holding = m_mergeIndex.Holding(row, column);
  if (holding.empty()) return {row, column, row, column};
  // Where merges overlap, the one added first wins.
  return m_merges[*std::min_element(holding.begin(), holding.end())];
}

std::optional<CellRange> Worksheet::UsedRange() const {
  std::optional<CellRange> used;
  auto include = [&](const CellRange& r) {
    if (!used) {
      used = r;
      return;
    }
    used->firstRow = std::min(used->firstRow, r.firstRow);
    used->firstColumn = std::min(used->firstColumn, r.firstColumn);
    used->lastRow = std::max(used->lastRow, r.lastRow);
    used->lastColumn = std::max(used->lastColumn, r.lastColumn);
  };
  // Every stored cell counts, even one that holds only a format, and every merge counts in full.
  for (const auto& [pos, cell] : m_cells) include({pos.first, pos.second, pos.first, pos.second});
  for (const auto& merge : m_merges) include(merge);
  return used;
}

std::optional<CellPosition> Worksheet::FindLastValue(bool byRows) const {
  std::optional<CellPosition> found;
  for (const auto& [pos, cell] : m_cells) {
    // Find looks in formulas too: a formula whose result is empty still matches "*".
    if (cell.value.kind == CellValue::Kind::Empty && cell.formula.empty()) continue;
    CellPosition here{pos.first, pos.second};
    if (!found) {
      found = here;
      continue;
    }
    // By rows, the lowest cell wins, then the rightmost in that row; by columns, the rightmost
    // column wins, then the lowest cell in it.
    bool later =
        byRows ? (here.row > found->row || (here.row == found->row && here.column > found->column))
               : (here.column > found->column || (here.column == found->column && here.row > found->row));
    if (later) found = here;
  }
  return found;
}

void Worksheet::AddConditionalFormatting(ConditionalFormatting formatting) {
  for (const CellRange& range : formatting.appliesTo)
    m_conditionalIndex.Add(range, static_cast<std::uint32_t>(m_conditional.size()));
  m_conditional.push_back(std::move(formatting));
}

std::vector<std::pair<const ConditionalFormatting*, const ConditionalRule*>> Worksheet::ConditionsFor(
    const CellRange& range) const {
  // A cell, as each cell of a range asks, is looked up in the index; an area is compared with
  // every range.
  std::vector<std::uint32_t> touching;
  if (range.IsSingleCell()) {
    touching = m_conditionalIndex.Holding(range.firstRow, range.firstColumn);
    // Sorting puts the formattings in the order they were added, the same order the area path
    // below gives them.
    std::sort(touching.begin(), touching.end());
  } else {
    for (std::uint32_t i = 0; i < m_conditional.size(); ++i)
      if (std::any_of(m_conditional[i].appliesTo.begin(), m_conditional[i].appliesTo.end(),
                      [&](const CellRange& r) { return r.Intersects(range); }))
        touching.push_back(i);
  }
  std::vector<std::pair<const ConditionalFormatting*, const ConditionalRule*>> found;
  for (std::uint32_t i : touching)
    for (const auto& rule : m_conditional[i].rules) found.emplace_back(&m_conditional[i], &rule);
  // Lower priority numbers come first, and the stable sort keeps the order of addition among equal
  // priorities.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.second->priority < b.second->priority; });
  return found;
}

void Worksheet::SetComment(long row, long column, Comment comment) {
  // A second comment on the same cell replaces the first.
  m_comments[{row, column}] = std::move(comment);
}

const Comment* Worksheet::FindComment(long row, long column) const {
  auto it = m_comments.find({row, column});
  return it == m_comments.end() ? nullptr : &it->second;
}

Shape& Worksheet::AddShape(Shape shape) {
  m_shapes.push_back(std::move(shape));
  return m_shapes.back();
}

}  // namespace excelsim
