#pragma once
// One worksheet: cells, column widths and row heights, merges, conditional formats, comments,
// drawing objects and page setup, with geometry in points as Excel reports it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "excelsim/AreaIndex.h"
#include "excelsim/Cell.h"
#include "excelsim/CellRange.h"
#include "excelsim/ConditionalFormat.h"
#include "excelsim/NumberFormat.h"
#include "excelsim/Shape.h"

namespace excelsim {

class Workbook;

inline constexpr long xlSheetVisible = -1;
inline constexpr long xlSheetHidden = 0;
inline constexpr long xlSheetVeryHidden = 2;

struct CellPosition {
  long row = 1, column = 1;
  bool operator==(const CellPosition&) const = default;
};

class Worksheet {
 public:
  Worksheet(Workbook& book, std::wstring name);
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;

  Workbook& Book() const { return *m_book; }
  const std::wstring& Name() const { return m_name; }
  void SetName(std::wstring name) { m_name = std::move(name); }
  long Visible() const { return m_visible; }
  void SetVisible(long state) { m_visible = state; }

  // Cells, row by row.
  const std::map<std::pair<long, long>, Cell>& Cells() const { return m_cells; }
  const Cell* FindCell(long row, long column) const;
  Cell& CellAt(long row, long column);  // made on first use; std::out_of_range outside the sheet
  void SetValue(long row, long column, CellValue value);
  void SetFormula(long row, long column, std::wstring formula, CellValue cached);
  void SetFormat(long row, long column, const CellFormat& format);
  void SetRuns(long row, long column, std::vector<TextRun> runs);

  // What Excel shows: the cell's format (its own, else its row's or column's), its value type
  // (numbers under a date format are dates) and its displayed text.
  const CellFormat& FormatOf(long row, long column) const;
  // Its number format, read once for the workbook.
  std::shared_ptr<const ParsedNumberFormat> NumberFormatOf(long row, long column) const;
  ValueType TypeOf(long row, long column) const;
  std::wstring Text(long row, long column) const;
  // The fonts of the characters of a cell: its runs, or one run of the cell's font.
  std::vector<TextRun> CharacterRuns(long row, long column) const;

  // Columns and rows. Widths are set in characters of the standard font as Excel's ColumnWidth
  // takes them; the stored pixel width follows Excel's rounding.
  void SetStandardWidthPixels(long pixels) { m_standardWidthPixels = pixels; }
  void SetStandardHeight(double points);
  double StandardHeight() const { return m_standardHeight; }
  void SetColumnWidth(long first, long last, double characters);
  void SetColumnWidthPixels(long first, long last, long pixels);
  void SetColumnHidden(long first, long last, bool hidden);
  void SetColumnFormat(long first, long last, size_t formatIndex);
  void SetRowHeight(long row, double points);
  void SetRowHidden(long row, bool hidden);
  void SetRowFormat(long row, size_t formatIndex);
  bool ColumnHidden(long column) const;
  bool RowHidden(long row) const;
  long ColumnPixels(long column) const;  // as shown; 0 when hidden
  double ColumnWidthCharacters(long column) const;
  // The width in pixels of the cell's merge area as shown; 0 when hidden.
  long AreaPixels(long row, long column) const;
  // How many digits of the standard font the cell's merge area is wide, its margins taken off.
  int DigitsAcross(long row, long column) const;

  // Geometry in points from the sheet's top-left corner; hidden rows and columns count 0.
  double ColumnWidth(long column) const;
  double RowHeight(long row) const;
  double ColumnLeft(long column) const;
  double RowTop(long row) const;
  double Left(const CellRange& range) const { return ColumnLeft(range.firstColumn); }
  double Top(const CellRange& range) const { return RowTop(range.firstRow); }
  double Width(const CellRange& range) const;
  double Height(const CellRange& range) const;
  // The cell at a point (points), for anchoring drawing objects.
  CellPosition CellAtPoint(double left, double top) const;

  // Merged areas: the area holding a cell (the first added, should two overlap), or the cell alone.
  void AddMerge(const CellRange& range);
  const std::vector<CellRange>& Merges() const { return m_merges; }
  CellRange MergeArea(long row, long column) const;

  // Excel's used range (cells with a value or a format, and merged areas); nothing when empty.
  std::optional<CellRange> UsedRange() const;
  // Find("*", previous) from the first cell: the last cell with a value or a formula, by rows (the last row,
  // its rightmost cell) or by columns (the last column, its lowest cell).
  std::optional<CellPosition> FindLastValue(bool byRows) const;

  // Page setup.
  const std::wstring& PrintArea() const { return m_printArea; }  // "$A$1:$C$5", empty when none
  void SetPrintArea(std::wstring area) { m_printArea = std::move(area); }
  bool PrintGridlines() const { return m_printGridlines; }
  void SetPrintGridlines(bool on) { m_printGridlines = on; }

  // Conditional formats; the rules touching a range, highest priority first.
  void AddConditionalFormatting(ConditionalFormatting formatting);
  const std::vector<ConditionalFormatting>& ConditionalFormattings() const { return m_conditional; }
  std::vector<std::pair<const ConditionalFormatting*, const ConditionalRule*>> ConditionsFor(
      const CellRange& range) const;
  // Indexes the merged areas and the ranges of conditional formats added since, now rather than at
  // the first look-up: a reader counts what the indexes take with what it reads.
  void IndexAreas() const;

  void SetComment(long row, long column, Comment comment);
  const Comment* FindComment(long row, long column) const;
  const std::map<std::pair<long, long>, Comment>& Comments() const { return m_comments; }

  Shape& AddShape(Shape shape);
  const std::vector<Shape>& Shapes() const { return m_shapes; }

 private:
  struct ColumnSpan {
    long first, last;
    std::optional<long> pixels;
    bool hidden = false;
    std::optional<size_t> formatIndex;
  };
  struct RowInfo {
    std::optional<double> height;
    bool hidden = false;
    std::optional<size_t> formatIndex;
  };
  // Per span, in order: its pixels less the standard's, and that summed over the spans before it.
  struct ColumnOffset {
    long first, last;
    long ownLessStandard;
    long before;
  };
  const ColumnSpan* FindColumn(long column) const;
  // The index among the workbook's formats of the format FormatOf gives.
  size_t FormatIndexOf(long row, long column) const;
  ColumnSpan& SplitColumns(long first, long last);
  long StandardWidthPixels() const;
  void RowsChanged() { m_rowOffsets.clear(); }

  Workbook* m_book;
  std::wstring m_name;
  long m_visible = xlSheetVisible;
  std::map<std::pair<long, long>, Cell> m_cells;
  std::map<long, ColumnSpan> m_columns;  // by first column, not overlapping
  // Built on first use after a change, for the standard width it was built with.
  mutable std::vector<ColumnOffset> m_columnOffsets;
  mutable long m_columnOffsetsStandard = 0;
  std::map<long, RowInfo> m_rows;
  // For each row with a height of its own: the row and the sum, over it and the rows above it,
  // of how much their heights differ from the standard. Built on first use after a change.
  mutable std::vector<std::pair<long, double>> m_rowOffsets;
  std::optional<long> m_standardWidthPixels;
  double m_standardHeight = 15;
  std::vector<CellRange> m_merges;
  AreaIndex m_mergeIndex = AreaIndex::FirstOnly();  // by position in m_merges
  std::wstring m_printArea;
  bool m_printGridlines = false;
  std::vector<ConditionalFormatting> m_conditional;
  AreaIndex m_conditionalIndex = AreaIndex::All();  // the ranges of each, by its position
  std::map<std::pair<long, long>, Comment> m_comments;
  std::vector<Shape> m_shapes;
};

}  // namespace excelsim
