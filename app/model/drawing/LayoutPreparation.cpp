/*
 * Reshapes a received table in place before drawing. The size steps move each later cell by what
 * earlier cells gained or lost. They then correct merge widths and heights by the changes over the
 * rows or columns the area spans, found from worksheet addresses counted from the table's first
 * cell. ApplyRowHeights and ApplyTextSizeTable also write margins into the current setup.
 * DrawTable runs center-across before the merge preparation, and both before the sizes and the
 * column split.
 */
#include "app/model/drawing/LayoutPreparation.h"

#include <ExcelConstants.h>

#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/HiddenCells.h"
#include "app/model/options/DistanceText.h"
#include "app/model/options/SizeLists.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/table/CellReference.h"
#include "app/session/CurrentSetup.h"
#include "common/CellAddress.h"
#include "common/DoubleCompare.h"
#include "common/NoCase.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <vector>

namespace {

// Leading characters of this value mark text that a cell other than an area's top-left keeps;
// PrepareMergedCell strips them.
constexpr wchar_t kHiddenAreaTextMark = L'\x001C';
// Margins become this fraction of the smallest listed row height: a smallest height of 5 gives
// 0.809.
constexpr double kMarginPerRowHeight = 0.1618;

bool IsMergedForSizes(const CAutoCell& cell) {
  const std::wstring area = cell.GetMergeArea();
  return !EqualsNoCase(area, cell.GetAddress()) && area.find(L':', 1) != std::wstring::npos;
}

struct CellPosition {
  std::int32_t row = 0;
  std::int32_t column = 0;
};

std::optional<CellPosition> ReadAddress(const std::wstring& address) {
  CellPosition p;
  if (!ParseAbsoluteCellRef(address.c_str(), p.row, p.column)) return std::nullopt;
  return p;
}

// The worksheet row and column of the table's first cell.
std::optional<CellPosition> TableOrigin(const CTessarine& table) {
  // A table whose first row has no cells has no origin, and the size steps then leave merge sizes
  // alone.
  if (table.m_rows.empty() || table.m_rows.front().m_cells.empty()) return std::nullopt;
  return ReadAddress(table.m_rows.front().m_cells.front().GetAddress());
}

// The table rows (or columns) a merge area spans, clipped to the table: [first, last], or none
// when the area lies outside it or cannot be read.
std::optional<std::pair<int, int>> AreaSpan(const CAutoCell& cell, const std::optional<CellPosition>& origin,
                                            bool columns, int count) {
  if (!origin || count <= 0) return std::nullopt;
  const std::wstring area = cell.GetMergeArea();
  CellPosition first;
  if (!ParseRangeFirstCell(area, first.row, first.column)) return std::nullopt;
  const auto last = ReadAddress(area.substr(area.find(L':') + 1));
  if (!last) return std::nullopt;
  const int base = columns ? origin->column : origin->row;
  int from = (columns ? first.column : first.row) - base;
  int to = (columns ? last->column : last->row) - base;
  // Swapping covers areas written bottom-up. With origin row 5 and area rows 3 to 7 in a 4-row
  // table, -2 to 2 clips to [0, 2].
  if (from > to) std::swap(from, to);
  from = std::max(from, 0);
  to = std::min(to, count - 1);
  if (from > to) return std::nullopt;
  return std::make_pair(from, to);
}

double SumOver(const std::vector<double>& changes, const std::pair<int, int>& span) {
  double sum = 0;
  // The span is clipped to [0, count - 1], and count is the size of changes, so the indices stay
  // in range.
  for (int k = span.first; k <= span.second; ++k) sum += changes[static_cast<std::size_t>(k)];
  return sum;
}

std::size_t MaxColumns(const CTessarine& table) {
  std::size_t count = 0;
  for (const CTessarineRow& row : table.m_rows) count = std::max(count, row.m_cells.size());
  return count;
}

// Past the end the last value repeats: with {10, 20}, index 5 gives 20. Both callers return before
// this on an empty list.
double ListValue(const std::vector<double>& values, std::size_t index) {
  return index < values.size() ? values[index] : values.back();
}

// Sets a cell's text without parsing its rich-text markup a second time: runs that came from the
// markup are parsed again from the new text.
void ReplaceText(CAutoCell& cell, const std::wstring& text) {
  if (text.find(L'\x0002') != std::wstring::npos) cell.GetFont()->m_runs.clear();
  cell.SetText(text.c_str());
}

}  // namespace

// Divides by the current scale factor first: with scale factor 2 and factor 3, each margin grows
// by 1.5.
void TessarineSetup::ScaleMargins(double factor) {
  const double scale = factor / GetScaleFactor();
  LeftMargin *= scale;
  IndentWidth *= scale;
  TopMargin *= scale;
}

void ApplyCenterAcrossSelection(CTessarine& table) {
  for (CTessarineRow& row : table.m_rows) {
    std::vector<CAutoCell>& cells = row.m_cells;
    // 'A' marks an unmerged center-across cell with text, 'B' one without text, and 'C' any other
    // cell.
    std::vector<char> letters(cells.size(), 'C');
    for (std::size_t p = 0; p < cells.size(); ++p) {
      const CAutoCell& cell = cells[p];
      if (!EqualsNoCase(cell.GetMergeArea(), cell.GetAddress()) ||
          cell.GetHorizontalAlignment() != xlHAlignCenterAcrossSelection)
        continue;
      letters[p] = cell.GetText().empty() ? 'B' : 'A';
    }
    for (std::size_t p = 0; p < cells.size(); ++p)
      if (letters[p] == 'A') cells[p].SetHorizontalAlignment(xlHAlignCenter);
    std::size_t runStart = 0;
    // Each A followed by a B merges the two and relabels the B as A, so a following B extends the
    // same run: A B B with widths 10, 20, 30 ends as one area 60 wide over all three cells.
    for (std::size_t p = 0; p + 1 < cells.size(); ++p) {
      if (letters[p] != 'A' || letters[p + 1] != 'B') continue;
      CAutoCell& head = cells[p];
      CAutoCell& next = cells[p + 1];
      // A head still unmerged starts a run; otherwise the previous step merged it, and the area
      // grows from runStart.
      if (EqualsNoCase(head.GetMergeArea(), head.GetAddress())) {
        runStart = p;
        const std::wstring area = head.GetAddress() + L":" + next.GetAddress();
        const double width = head.GetWidth() + next.GetWidth();
        for (CAutoCell* cell : {&head, &next}) {
          cell->SetMergeArea(area);
          cell->SetMergeWidth(width);
        }
      } else {
        std::wstring first = cells[runStart].GetAddress();
        if (const auto position = ReadAddress(first))
          first = MakeCellAddress(position->row, position->column);
        const std::wstring area = first + L":" + next.GetAddress();
        const double width = head.GetMergeWidth() + next.GetWidth();
        for (std::size_t k = runStart; k <= p + 1; ++k) {
          cells[k].SetMergeArea(area);
          cells[k].SetMergeWidth(width);
        }
      }
      letters[p + 1] = 'A';
    }
  }
}

void PrepareMergedCells(CTessarine& table) {
  if (table.GetRowCount() == 0 || table.GetColumnCount() == 0) return;
  for (CTessarineRow& row : table.m_rows)
    for (CAutoCell& cell : row.m_cells) PrepareMergedCell(cell);
}

void PrepareMergedCell(CAutoCell& cell) {
  const std::wstring area = cell.GetMergeArea(), address = cell.GetAddress();
  // Cells without an area or address, or whose area is just themselves, keep everything.
  if (area.empty() || address.empty() || EqualsNoCase(area, address)) return;
  std::wstring topLeft, bottomRight;
  if (const std::size_t colon = area.find(L':'); colon != std::wstring::npos) {
    topLeft = area.substr(0, colon);
    bottomRight = area.substr(colon + 1);
  }
  if (!EqualsNoCase(address, topLeft)) {
    const std::wstring text = cell.GetText();
    // Text led by the mark keeps only what follows its leading marks, or nothing if it is all
    // marks; any other text here is cleared.
    if (!text.empty() && text.front() == kHiddenAreaTextMark)
      ReplaceText(cell, text.substr(text.find_first_not_of(kHiddenAreaTextMark) == std::wstring::npos
                                        ? text.size()
                                        : text.find_first_not_of(kHiddenAreaTextMark)));
    else
      ReplaceText(cell, L"");
  }
  // An area without a colon has no corners, so its borders stay.
  if (topLeft.empty() || bottomRight.empty()) return;
  const auto first = ReadAddress(topLeft), last = ReadAddress(bottomRight), own = ReadAddress(address);
  if (!first || !last || !own) return;
  CAutoBorders& borders = *cell.GetBorders();
  // A border is dropped by clearing its style name wherever the cell is not on that edge of the
  // area: in a two-by-two area, the top-right cell loses its bottom and left borders and both
  // diagonals.
  if (own->row != first->row) borders.m_top.m_lineStyleName = {};
  if (own->row != last->row) borders.m_bottom.m_lineStyleName = {};
  if (own->column != first->column) borders.m_left.m_lineStyleName = {};
  if (own->column != last->column) borders.m_right.m_lineStyleName = {};
  if (own->row != first->row || own->column != first->column) {
    borders.m_diagonalDown.m_lineStyleName = {};
    borders.m_diagonalUp.m_lineStyleName = {};
  }
}

void ApplyColumnWidths(CTessarine& table, const std::wstring& list) {
  if (table.GetRowCount() == 0 || table.GetColumnCount() == 0) return;
  const std::vector<double> widths = ReadLengthList(list);
  if (widths.empty()) return;
  const std::size_t columns = MaxColumns(table);
  std::vector<double> changes(columns, 0.0);
  for (CTessarineRow& row : table.m_rows) {
    double shift = 0;
    for (std::size_t j = 0; j < row.m_cells.size(); ++j) {
      CAutoCell& cell = row.m_cells[j];
      // shift is the width taken off cells to the left in this row: widths 10, 10 set to 8, 12
      // move the second cell's left from 10 to 8.
      cell.SetLeft(cell.GetLeft() - shift);
      const double old = cell.GetWidth();
      const double wanted = ListValue(widths, j);
      // A hidden column stays hidden: the sheet shows nothing of it.
      const double width = DoubleGreater(wanted, 0.0) && DoubleGreater(old, 0.0) ? wanted : old;
      cell.SetWidth(width);
      shift += old - width;
      changes[j] = old - width;
    }
  }
  const auto origin = TableOrigin(table);
  for (CTessarineRow& row : table.m_rows) {
    for (CAutoCell& cell : row.m_cells) {
      // Merged cells lose the width removed over their spanned columns: a 30-wide area over two
      // columns, each narrowed by 5, becomes 20.
      if (!IsMergedForSizes(cell)) {
        cell.SetMergeWidth(cell.GetWidth());
      } else if (const auto span = AreaSpan(cell, origin, true, static_cast<int>(columns))) {
        cell.SetMergeWidth(cell.GetMergeWidth() - SumOver(changes, *span));
      }
    }
  }
}

void ApplyRowHeights(CTessarine& table, const std::wstring& list) {
  if (table.GetRowCount() == 0 || table.GetColumnCount() == 0) return;
  const std::vector<double> heights = ReadLengthList(list);
  if (heights.empty()) return;
  double smallest = -1;
  for (double height : heights)
    if (!(smallest > 0) || height < smallest) smallest = height;
  std::vector<double> changes(table.m_rows.size(), 0.0);
  double shift = 0;
  for (std::size_t i = 0; i < table.m_rows.size(); ++i) {
    std::vector<CAutoCell>& cells = table.m_rows[i].m_cells;
    if (cells.empty()) continue;
    // The first cell's height stands for the row, and every cell of the row gets the one new
    // height.
    const double old = cells.front().GetHeight();
    const double wanted = ListValue(heights, i);
    // A hidden row stays hidden: the sheet shows nothing of it.
    const double height = DoubleGreater(wanted, 0.0) && DoubleGreater(old, 0.0) ? wanted : old;
    for (CAutoCell& cell : cells) {
      cell.SetHeight(height);
      // Each row's top drops by what the rows above it lost: two rows of 10 set to 8 and 10 take 2
      // off the second row's top.
      cell.SetTop(cell.GetTop() - shift);
    }
    shift += old - height;
    changes[i] = old - height;
  }
  const auto origin = TableOrigin(table);
  for (CTessarineRow& row : table.m_rows) {
    for (CAutoCell& cell : row.m_cells) {
      if (!IsMergedForSizes(cell)) {
        cell.SetMergeHeight(cell.GetHeight());
      } else if (const auto span = AreaSpan(cell, origin, false, static_cast<int>(changes.size()))) {
        cell.SetMergeHeight(cell.GetMergeHeight() - SumOver(changes, *span));
      }
    }
  }
  if (TessarineSetup* setup = GetCurrentSetup(); setup != nullptr && DoubleGreater(smallest, 0.0)) {
    setup->LeftMargin = smallest * kMarginPerRowHeight;
    setup->TopMargin = smallest * kMarginPerRowHeight;
  }
}

void ApplyTextSizeTable(CTessarine& table, const std::wstring& list) {
  TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr) return;
  struct Size {
    double points, height;
    std::optional<double> width;
  };
  std::vector<Size> sizes;
  for (const FontSizeEntry& entry : ReadFontSizeEntries(list)) {
    Size size{std::wcstod(entry.points.c_str(), nullptr), ParseDistanceText(entry.height), std::nullopt};
    if (!DoubleGreater(size.points, 0.0) || !DoubleGreater(size.height, 0.0)) continue;
    if (!entry.width.empty()) size.width = ParseDistanceText(entry.width);
    sizes.push_back(size);
  }
  if (sizes.empty()) return;
  const double ratio = setup->TextHeightRatio;
  const Size& last = sizes.back();
  // The last entry's height per point scales fonts whose size is not listed: 12 points at height 6
  // give kH 0.5, halving their text height.
  const double kH = last.height / last.points;
  // An entry without a width leaves the width of its columns alone.
  const bool lastHasWidth = last.width.has_value();
  const double kW = lastHasWidth ? last.width.value_or(0.0) / last.points : 0.0;

  std::vector<std::optional<double>> columnFactors;
  std::vector<double> rowFactors;
  for (std::size_t i = 0; i < table.m_rows.size(); ++i) {
    double rowFactor = kH / ratio;
    std::vector<CAutoCell>& cells = table.m_rows[i].m_cells;
    for (std::size_t j = 0; j < cells.size(); ++j) {
      CAutoFont& font = *cells[j].GetFont();
      const auto found = std::find_if(sizes.begin(), sizes.end(),
                                      [&](const Size& s) { return DoubleEqual(s.points, font.m_excelSize); });
      double heightFactor = 0;
      std::optional<double> widthFactor;
      if (found != sizes.end()) {
        font.m_textHeight = MasterUnitsToUors(found->height);
        font.m_textWidth = found->width ? MasterUnitsToUors(*found->width) : -1.0;
        // Factors are height per point over the setup's TextHeightRatio: 10 points at height 5
        // with ratio 0.5 give 1.
        heightFactor = found->height / (found->points * ratio);
        if (found->width) widthFactor = *found->width / (found->points * ratio);
      } else {
        font.m_textHeight *= kH;
        heightFactor = kH / ratio;
        if (lastHasWidth) widthFactor = kW / ratio;
      }
      if (DoubleGreater(heightFactor, rowFactor)) rowFactor = heightFactor;
      // Each column keeps the largest width factor seen, or none while no cell of it has had one.
      if (j >= columnFactors.size())
        columnFactors.push_back(widthFactor);
      else if (widthFactor && (!columnFactors[j] || *widthFactor > *columnFactors[j]))
        columnFactors[j] = widthFactor;
    }
    rowFactors.push_back(rowFactor);
  }
  // Fonts keep their new sizes whatever the option; only CellScaleOpt 0 rescales the grid.
  if (setup->CellScaleOpt != 0 || table.m_rows.empty()) return;

  const double scale = setup->GetScaleFactor();
  for (CTessarineRow& row : table.m_rows) {
    std::vector<CAutoCell>& cells = row.m_cells;
    for (std::size_t j = 0; j < cells.size(); ++j) {
      // Factors are divided by the scale factor, and a column without one keeps its width. Only
      // the first left is scaled; later lefts follow on from their neighbour.
      const double factor = j < columnFactors.size() && columnFactors[j] ? *columnFactors[j] / scale : 1.0;
      CAutoCell& cell = cells[j];
      cell.SetWidth(cell.GetWidth() * factor);
      cell.SetMergeWidth(cell.GetMergeWidth() * factor);
      if (j == 0)
        cell.SetLeft(cell.GetLeft() * factor);
      else
        cell.SetLeft(cells[j - 1].GetLeft() + cells[j - 1].GetWidth());
    }
  }
  double sum = 0;
  for (std::size_t i = 0; i < table.m_rows.size(); ++i) {
    const double factor = rowFactors[i] / scale;
    sum += rowFactors[i];
    std::vector<CAutoCell>& cells = table.m_rows[i].m_cells;
    double top = 0;
    // The first row's top is scaled; later rows start at the bottom of the previous row's last
    // cell, which is already rescaled.
    if (i == 0) {
      top = cells.empty() ? 0 : cells.front().GetTop() * factor;
    } else {
      const std::vector<CAutoCell>& previous = table.m_rows[i - 1].m_cells;
      top = previous.empty() ? 0 : previous.back().GetTop() + previous.back().GetHeight();
    }
    for (CAutoCell& cell : cells) {
      cell.SetHeight(cell.GetHeight() * factor);
      cell.SetMergeHeight(cell.GetMergeHeight() * factor);
      cell.SetTop(top);
    }
  }
  // Margins take the mean row factor, which ScaleMargins divides by the scale factor: row factors
  // 1 and 3 pass 2.
  setup->ScaleMargins(sum / static_cast<double>(rowFactors.size()));
}

void SplitTableColumns(CTessarine& table) {
  const TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr || !setup->SplitRowsToColumns) return;
  const Bentley::DPoint3d& a = setup->FirstColumnCorner;
  const Bentley::DPoint3d& b = setup->SecondColumnCorner;
  // Corners that share an x or a y give no piece size, so nothing moves.
  if (DoubleEqual(a.x, b.x) || DoubleEqual(a.y, b.y)) return;
  const double scale = setup->GetScaleFactor();
  // Corners 200 apart in x and 100 in y at scale factor 2 give a pitch of 100 and pieces 50 tall.
  const double pitch = std::abs(b.x - a.x) / scale;
  const double pieceHeight = std::abs(b.y - a.y) / scale;
  // Each piece starts with the row that no longer fits the one before; a row taller than a piece
  // gets a piece of its own. Rows keep their order. The sheet shows no hidden row, and no cell of
  // a hidden column: only the cells it shows place a row.
  int piece = 0;
  double pieceTop = 0;
  std::vector<CAutoCell>* previousRow = nullptr;
  for (CTessarineRow& row : table.m_rows) {
    std::vector<CAutoCell>& cells = row.m_cells;
    const auto first =
        std::find_if(cells.begin(), cells.end(), [](const CAutoCell& c) { return !IsHiddenCell(c); });
    if (first == cells.end()) continue;
    const double rowTop = first->GetTop();
    double rowBottom = rowTop;
    for (const CAutoCell& cell : cells)
      if (!IsHiddenCell(cell)) rowBottom = std::max(rowBottom, cell.GetTop() + cell.GetHeight());
    // Take a piece height of 50 with rows 20 tall from 0: the third row ends at 60, so it opens
    // piece 1 at top 40 and moves right one pitch and up to 0. The first row shown never opens a
    // piece.
    if (previousRow != nullptr && DoubleGreater(rowBottom - pieceTop, pieceHeight)) {
      for (CAutoCell& cell : *previousRow) cell.GetBorders()->m_lastRowOfColumnPiece = true;
      ++piece;
      pieceTop = rowTop;
    }
    // Rows whose cells are all hidden never become previousRow and are not moved.
    previousRow = &cells;
    for (CAutoCell& cell : cells) {
      cell.SetLeft(cell.GetLeft() + piece * pitch);
      cell.SetTop(cell.GetTop() - pieceTop);
    }
  }
}
