#include "app/model/drawing/Borders.h"

#include <ExcelConstants.h>

#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/DrawLevels.h"
#include "app/model/drawing/DrawPrimitives.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/ProgressBar.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"
#include "common/CellAddress.h"
#include "common/DoubleCompare.h"
#include "common/NoCase.h"

#include <DgnPlatform/LinearHandlers.h>
#include <Mstn/ISessionMgr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using Bentley::DPoint3d;

namespace {

constexpr int kNone = 0;
constexpr int kDouble = 4;
constexpr std::int32_t kImportBorders = 0x01;

double LineSpacing() {
  const TessarineSetup* setup = GetCurrentSetup();
  return setup != nullptr ? setup->DoubleLineSpacing : 0.0;
}

// A segment that copies the look of a border (its precedence never travels).
CAutoLine LineOf(const CAutoBorder& border, DPoint3d start, DPoint3d end, int i, int j) {
  CAutoLine line(border);
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  line.m_row = i;
  line.m_column = j;
  return line;
}

// One line of a double border: default look with the border's colour.
CAutoLine DoubleLineOf(const CAutoBorder& border, DPoint3d start, DPoint3d end, int i, int j) {
  CAutoLine line;
  line.m_color = border.m_color;
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  line.m_row = i;
  line.m_column = j;
  return line;
}

// Kinds at the corners of one horizontal edge: the vertical borders beyond it (far) and on the
// cell's side (near) at each end, and the horizontal borders of the neighbours it continues.
struct EdgeCorners {
  int farLeft, nearLeft, neighbourLeft;
  int farRight, nearRight, neighbourRight;
};

// A horizontal edge at y0 from x0 to x0 + width. `outward` is the direction (+1 up, -1 down) of
// the side away from the cell, where the outer line of a double border lies.
void AddHorizontalEdge(CAutoLineArray& horizontal, const CAutoBorder& border, double x0, double y0,
                       double width, const EdgeCorners& k, double outward, int i, int j) {
  const int kind = BorderStyleCode(border);
  if (kind == kNone) return;
  const double h = LineSpacing() / 2;
  if (kind == kDouble) {
    double left = x0, right = x0 + width;
    if (k.farLeft == kDouble)
      left = x0 + h;
    else if (k.farLeft != kDouble && k.neighbourLeft != kDouble && k.nearLeft == kDouble)
      left = x0 - h;
    if (k.farRight == kDouble)
      right = x0 + width - h;
    else if (k.farRight != kDouble && k.neighbourRight != kDouble && k.nearRight == kDouble)
      right = x0 + width + h;
    horizontal.push_back(DoubleLineOf(border, DPoint3d::From(left, y0 + outward * h),
                                      DPoint3d::From(right, y0 + outward * h), i, j));
    left = x0;
    right = x0 + width;
    if (k.nearLeft == kDouble)
      left = x0 + h;
    else if (k.nearLeft != kDouble && k.neighbourLeft != kDouble && k.farLeft == kDouble)
      left = x0 - h;
    if (k.nearRight == kDouble)
      right = x0 + width - h;
    else if (k.nearRight != kDouble && k.neighbourRight != kDouble && k.farRight == kDouble)
      right = x0 + width + h;
    horizontal.push_back(DoubleLineOf(border, DPoint3d::From(left, y0 - outward * h),
                                      DPoint3d::From(right, y0 - outward * h), i, j));
    return;
  }
  double left = x0, right = x0 + width;
  const int leftSum = k.nearLeft + k.neighbourLeft + k.farLeft;
  if (leftSum >= 8)
    left += h;
  else if ((leftSum == 4 || leftSum == 5) && k.neighbourLeft != kDouble)
    left -= h;
  const int rightSum = k.nearRight + k.neighbourRight + k.farRight;
  if (rightSum >= 8)
    right -= h;
  else if ((rightSum == 4 || rightSum == 5) && k.neighbourRight != kDouble)
    right += h;
  horizontal.push_back(LineOf(border, DPoint3d::From(left, y0), DPoint3d::From(right, y0), i, j));
}

void AddLeftEdge(CAutoLineArray& vertical, const CAutoBorder& border, double x0, double y0, double height,
                 int CT, int CB, int LT, int LB, int UL, int DL, int i, int j) {
  const int kind = BorderStyleCode(border);
  if (kind == kNone) return;
  const double h = LineSpacing() / 2;
  const double bottom = y0 - height;
  if (kind == kDouble) {
    double upper = y0, lower = bottom;
    if (LT == kDouble)
      upper = y0 - h;
    else if (UL != kDouble && LT != kDouble && CT == kDouble)
      upper = y0 + h;
    if (LB == kDouble)
      lower = bottom + h;
    else if (DL != kDouble && LB != kDouble && CB == kDouble)
      lower = bottom - h;
    vertical.push_back(
        DoubleLineOf(border, DPoint3d::From(x0 - h, upper), DPoint3d::From(x0 - h, lower), i, j));
    upper = y0;
    lower = bottom;
    if (CT == kDouble)
      upper = y0 - h;
    else if (LT == kDouble && UL != kDouble && CT != kDouble)
      upper = y0 + h;
    if (CB == kDouble)
      lower = bottom + h;
    else if (LB == kDouble && DL != kDouble && CB != kDouble)
      lower = bottom - h;
    vertical.push_back(
        DoubleLineOf(border, DPoint3d::From(x0 + h, upper), DPoint3d::From(x0 + h, lower), i, j));
    return;
  }
  double upper = y0, lower = bottom;
  const int upperSum = CT + LT + UL;
  if (upperSum >= 8)
    upper -= h;
  else if ((upperSum == 4 || upperSum == 5) && UL != kDouble)
    upper += h;
  const int lowerSum = CB + LB + DL;
  if (lowerSum >= 8)
    lower += h;
  else if ((lowerSum == 4 || lowerSum == 5) && DL != kDouble)
    lower -= h;
  vertical.push_back(LineOf(border, DPoint3d::From(x0, upper), DPoint3d::From(x0, lower), i, j));
}

bool PreferNeighbour(const CAutoCell& cell, const CAutoCell& neighbour, bool byColumn, const CAutoBorder& n,
                     const CAutoBorder& c) {
  const std::wstring cellAddress = cell.GetAddress(), neighbourAddress = neighbour.GetAddress();
  if (cellAddress.empty() || neighbourAddress.empty()) return false;
  int cellRow = 0, cellColumn = 0, neighbourRow = 0, neighbourColumn = 0;
  if (!ParseCellAddressNoCase(cellAddress, cellRow, cellColumn) ||
      !ParseCellAddressNoCase(neighbourAddress, neighbourRow, neighbourColumn))
    return false;
  if (byColumn ? cellColumn <= neighbourColumn + 1 : cellRow <= neighbourRow + 1) return false;
  // A side without a line never takes the edge from one that has a line.
  if (BorderStyleCode(n) == kNone) return false;
  if (n.m_excelLineStyle == xlDouble && c.m_excelLineStyle != xlDouble) return true;
  const auto nWeight = static_cast<std::uint32_t>(n.m_weight),
             cWeight = static_cast<std::uint32_t>(c.m_weight);
  if (nWeight > cWeight) return true;
  if (nWeight != cWeight) return false;
  return n.m_excelLineStyle == xlContinuous && c.m_excelLineStyle != xlContinuous;
}

// Endpoints of segments by position, so that joining finds the segments meeting a point without
// scanning all others. Positions are bucketed on a grid far coarser than the join tolerance;
// neighbouring buckets are searched too.
class EndpointIndex {
 public:
  void Add(const DPoint3d& point, std::size_t index) {
    m_buckets[KeyOf(Cell(point.x), Cell(point.y))].push_back(index);
  }
  template <class F>
  void ForEachNear(const DPoint3d& point, F&& visit) const {
    const std::int64_t cx = Cell(point.x), cy = Cell(point.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        if (auto found = m_buckets.find(KeyOf(cx + dx, cy + dy)); found != m_buckets.end())
          for (std::size_t index : found->second) visit(index);
  }

 private:
  static constexpr double kBucket = 1e-6;
  static std::int64_t Cell(double value) { return static_cast<std::int64_t>(std::floor(value / kBucket)); }
  static std::uint64_t KeyOf(std::int64_t x, std::int64_t y) {
    return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
  }
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_buckets;
};

// Joins one group of segments, walking it from its last segment to its first: each segment
// absorbs the earlier segments of the group that continue it, nearest first, and then goes to
// the output. Segments of zero length are never drawn.
template <class OnMoved>
void JoinGroup(CAutoLineArray& group, CAutoLineArray& output, OnMoved&& onMoved) {
  EndpointIndex starts, ends;
  for (std::size_t k = 0; k < group.size(); ++k) {
    starts.Add(group[k].m_start, k);
    ends.Add(group[k].m_end, k);
  }
  std::vector<bool> removed(group.size(), false);
  std::vector<std::size_t> candidates;
  for (std::size_t n = group.size(); n-- > 0;) {
    if (removed[n]) continue;
    CAutoLine& segment = group[n];
    const bool horizontal = IsHorizontalSegment(segment), vertical = IsVerticalSegment(segment);
    if (horizontal && vertical) continue;
    if (horizontal || vertical) {
      std::size_t limit = n;  // candidates lie below this index
      while (true) {
        candidates.clear();
        ends.ForEachNear(segment.m_start, [&](std::size_t k) { candidates.push_back(k); });
        starts.ForEachNear(segment.m_end, [&](std::size_t k) { candidates.push_back(k); });
        std::sort(candidates.begin(), candidates.end(), std::greater<>());
        bool joined = false;
        for (std::size_t k : candidates) {
          if (k >= limit || removed[k]) continue;
          if (TryJoinSegments(segment, group[k])) {
            removed[k] = true;
            limit = k;
            joined = true;
            break;
          }
        }
        if (!joined) break;
      }
    }
    output.push_back(std::move(segment));
    onMoved(n);
  }
}

int Percent(std::size_t done, std::size_t total) {
  return total == 0 ? 0 : static_cast<int>(done * 100 / total);
}

}  // namespace

int BorderStyleCode(const CAutoBorder& border) {
  if (border.m_lineStyleName.empty()) return kNone;
  return EqualsNoCase(border.m_lineStyleName, L"Double") ? kDouble : 1;
}

int BorderStyleCode(const CAutoCell& cell, int excelBorderIndex) {
  const CAutoBorders& b = *cell.GetBorders();
  switch (excelBorderIndex) {
    case 5:
      return BorderStyleCode(b.m_diagonalDown);
    case 6:
      return BorderStyleCode(b.m_diagonalUp);
    case 7:
      return BorderStyleCode(b.m_left);
    case 8:
      return BorderStyleCode(b.m_top);
    case 9:
      return BorderStyleCode(b.m_bottom);
    case 10:
      return BorderStyleCode(b.m_right);
    default:
      return kNone;
  }
}

bool PreferLeftNeighbourBorder(const CTessarine&, const CAutoCell& cell, const CAutoCell& left) {
  return PreferNeighbour(cell, left, true, left.GetBorders()->m_right, cell.GetBorders()->m_left);
}

bool PreferUpperNeighbourBorder(const CTessarine&, const CAutoCell& cell, const CAutoCell& upper) {
  return PreferNeighbour(cell, upper, false, upper.GetBorders()->m_bottom, cell.GetBorders()->m_top);
}

bool IsHorizontalSegment(const CAutoLine& segment) {
  return IsNearEqual(segment.m_start.y, segment.m_end.y) != 0;
}

bool IsVerticalSegment(const CAutoLine& segment) {
  return IsNearEqual(segment.m_start.x, segment.m_end.x) != 0;
}

bool TryJoinSegments(CAutoLine& a, const CAutoLine& b) {
  const bool horizontal = IsHorizontalSegment(a), vertical = IsVerticalSegment(a);
  if (!horizontal && !vertical) return false;
  if (horizontal && !IsHorizontalSegment(b)) return false;
  if (vertical && !IsVerticalSegment(b)) return false;
  if (a.m_color != b.m_color || !EqualsNoCase(a.m_lineStyleName, b.m_lineStyleName) ||
      a.m_excelWeight != b.m_excelWeight)
    return false;
  auto same = [](const DPoint3d& p, const DPoint3d& q) {
    return IsNearEqual(p.x, q.x) && IsNearEqual(p.y, q.y);
  };
  if (same(a.m_start, b.m_end)) {
    a.m_start = b.m_start;
    return true;
  }
  if (same(a.m_end, b.m_start)) {
    a.m_end = b.m_end;
    return true;
  }
  return false;
}

int ResolveCellBorders(const CTessarine& table, CAutoLineArray& horizontal, CAutoLineArray& vertical, int i,
                       int j, const CAutoCell& cell, const CAutoCell& left, const CAutoCell& right,
                       const CAutoCell& upper, const CAutoCell& lower) {
  CAutoBorders borders = *cell.GetBorders();
  int CL = BorderStyleCode(cell, 7), CT = BorderStyleCode(cell, 8);
  const int CR = BorderStyleCode(cell, 10), CB = BorderStyleCode(cell, 9);
  const int LT = BorderStyleCode(left, 8), LB = BorderStyleCode(left, 9);
  const int RT = BorderStyleCode(right, 8), RB = BorderStyleCode(right, 9);
  const int UL = BorderStyleCode(upper, 7), UR = BorderStyleCode(upper, 10);
  const int DL = BorderStyleCode(lower, 7);

  const CAutoBorder& leftRight = left.GetBorders()->m_right;
  // A side without a line takes the line its neighbour draws on the shared edge, whatever the
  // precedence: a workbook may keep the line of an edge on one of its two cells only, and the
  // cells on either side of hidden columns or rows each report only their own.
  const bool leftOnlyFromNeighbour = CL == kNone && BorderStyleCode(leftRight) != kNone;
  if (j > 0 && (leftRight.m_precedence > borders.m_left.m_precedence || leftOnlyFromNeighbour ||
                PreferLeftNeighbourBorder(table, cell, left))) {
    borders.m_left = leftRight;
    CL = BorderStyleCode(borders.m_left);
  }
  const double x0 = cell.GetLeft(), y0 = -cell.GetTop();
  AddLeftEdge(vertical, borders.m_left, x0, y0, cell.GetHeight(), CT, CB, LT, LB, UL, DL, i, j);

  const CAutoBorder& upperBottom = upper.GetBorders()->m_bottom;
  const bool topOnlyFromNeighbour = CT == kNone && BorderStyleCode(upperBottom) != kNone;
  if (i > 0 && (upperBottom.m_precedence > borders.m_top.m_precedence || topOnlyFromNeighbour ||
                PreferUpperNeighbourBorder(table, cell, upper))) {
    borders.m_top = upperBottom;
    CT = BorderStyleCode(borders.m_top);
  }
  AddHorizontalEdge(horizontal, borders.m_top, x0, y0, cell.GetWidth(), EdgeCorners{UL, CL, LT, UR, CR, RT},
                    +1.0, i, j);

  // The last row of a column piece closes its piece: nothing lies below it there, so its bottom
  // corners close as a top edge with nothing above.
  if (borders.m_lastRowOfColumnPiece) {
    AddHorizontalEdge(horizontal, borders.m_bottom, x0, y0 - cell.GetHeight(), cell.GetWidth(),
                      EdgeCorners{kNone, CL, LB, kNone, CR, RB}, -1.0, i, j);
  }
  return 1;
}

namespace {

// For each index of a row or column line, the nearest shown index before and after it (-1 when
// there is none). The sheet shows nothing of a hidden row or column, so the cells on either side
// of it share their edge.
struct ShownNeighbours {
  std::vector<int> before, after;
};

ShownNeighbours NeighboursAmong(const std::vector<bool>& shown) {
  const int n = static_cast<int>(shown.size());
  ShownNeighbours result{std::vector<int>(shown.size(), -1), std::vector<int>(shown.size(), -1)};
  for (int k = 0, last = -1; k < n; ++k) {
    result.before[static_cast<std::size_t>(k)] = last;
    if (shown[static_cast<std::size_t>(k)]) last = k;
  }
  for (int k = n - 1, next = -1; k >= 0; --k) {
    result.after[static_cast<std::size_t>(k)] = next;
    if (shown[static_cast<std::size_t>(k)]) next = k;
  }
  return result;
}

// The last cell of a row that the sheet shows, or its last cell when it shows none.
const CAutoCell& LastShownCell(const CTessarineRow& row, const std::vector<bool>& shownColumns) {
  for (std::size_t j = row.m_cells.size(); j-- > 0;)
    if (j < shownColumns.size() && shownColumns[j]) return row.m_cells[j];
  return row.m_cells.back();
}

}  // namespace

int BuildBorderLines(CTessarine& table, CAutoLineArray& output, ProgressBar* bar, ResolvedRows resolved) {
  const int rows = table.GetRowCount(), columns = table.GetColumnCount();
  if (rows < 1 || columns < 1) return 0;
  // A hidden row has no height on the sheet and a hidden column no width; their cells arrive
  // without a place of their own and draw no edge.
  std::vector<bool> shownRows(static_cast<std::size_t>(rows) + 1, false);
  std::vector<bool> shownColumns(static_cast<std::size_t>(columns) + 1, false);
  for (std::size_t i = 0; i < table.m_rows.size(); ++i) {
    const auto& cells = table.m_rows[i].m_cells;
    for (std::size_t j = 0; j < cells.size(); ++j) {
      if (!DoubleGreater(cells[j].GetHeight(), 0.0)) continue;
      shownRows[i] = true;
      if (j < shownColumns.size() && DoubleGreater(cells[j].GetWidth(), 0.0)) shownColumns[j] = true;
    }
  }
  const auto lastShownRow = std::find(shownRows.rbegin(), shownRows.rend(), true);
  const std::size_t lastRow = lastShownRow == shownRows.rend()
                                  ? table.m_rows.size() - 1
                                  : static_cast<std::size_t>(shownRows.rend() - lastShownRow) - 1;

  // The closing cells are added to rows sized for their cells: each row grows by exactly one, rather
  // than doubling, as the table is held until it is placed.
  for (CTessarineRow& row : table.m_rows) {
    if (row.m_cells.empty()) continue;
    row.m_cells.reserve(row.m_cells.size() + 1);
    const CAutoCell& last = LastShownCell(row, shownColumns);
    CAutoCell sentinel;
    sentinel.GetBorders()->m_left = last.GetBorders()->m_right;
    sentinel.SetLeft(last.GetLeft() + last.GetWidth());
    sentinel.SetTop(last.GetTop());
    sentinel.SetHeight(last.GetHeight());
    row.m_cells.push_back(std::move(sentinel));
  }
  CTessarineRow sentinelRow;
  sentinelRow.m_cells.reserve(table.m_rows[lastRow].m_cells.size());
  for (const CAutoCell& cell : table.m_rows[lastRow].m_cells) {
    CAutoCell sentinel;
    sentinel.GetBorders()->m_top = cell.GetBorders()->m_bottom;
    sentinel.SetLeft(cell.GetLeft());
    sentinel.SetWidth(cell.GetWidth());
    sentinel.SetTop(cell.GetTop() + cell.GetHeight());
    sentinelRow.m_cells.push_back(std::move(sentinel));
  }
  table.m_rows.reserve(table.m_rows.size() + 1);
  table.m_rows.push_back(std::move(sentinelRow));
  shownRows.back() = true;
  shownColumns.back() = true;
  const ShownNeighbours rowNeighbours = NeighboursAmong(shownRows);
  const ShownNeighbours columnNeighbours = NeighboursAmong(shownColumns);

  CAutoLineArray horizontal, vertical;
  const CAutoCell empty;
  const std::size_t total = static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(columns + 1);
  std::size_t done = 0;
  int freedRows = 0;
  const auto& grid = table.m_rows;
  auto at = [&](int i, int j) -> const CAutoCell& {
    if (i < 0 || j < 0 || i >= static_cast<int>(grid.size())) return empty;
    const auto& cells = grid[static_cast<std::size_t>(i)].m_cells;
    return j < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(j)] : empty;
  };
  auto shown = [](const std::vector<bool>& lines, int k) {
    return k < static_cast<int>(lines.size()) && lines[static_cast<std::size_t>(k)];
  };
  auto neighbour = [](const std::vector<int>& side, int k) {
    return k < static_cast<int>(side.size()) ? side[static_cast<std::size_t>(k)] : -1;
  };
  for (int i = 0; i < static_cast<int>(grid.size()); ++i) {
    for (int j = 0; j < static_cast<int>(grid[static_cast<std::size_t>(i)].m_cells.size()); ++j) {
      if (shown(shownRows, i) && shown(shownColumns, j)) {
        const int upper = neighbour(rowNeighbours.before, i), lower = neighbour(rowNeighbours.after, i);
        const int left = neighbour(columnNeighbours.before, j), right = neighbour(columnNeighbours.after, j);
        ResolveCellBorders(table, horizontal, vertical, i, j, at(i, j), at(i, left), at(i, right),
                           at(upper, j), at(lower, j));
      }
      ++done;
      if (bar != nullptr) bar->Update(L"Parsing the borders:", Percent(done, total));
    }
    // Later rows reach back to their upper neighbour at most, and those only grow.
    if (resolved == ResolvedRows::Freed) {
      const int next = i + 1;
      const int upper = neighbour(rowNeighbours.before, next);
      const int needed = upper < 0 ? next : upper;
      for (; freedRows < needed; ++freedRows)
        std::vector<CAutoCell>().swap(table.m_rows[static_cast<std::size_t>(freedRows)].m_cells);
    }
  }
  if (resolved == ResolvedRows::Freed) table.ReleaseDrawnRows();
  if (bar != nullptr) bar->Update(L"Processing the borders:", 0);
  JoinBorderLines(table, output, horizontal, vertical, bar);
  return 1;
}

int JoinBorderLines(const CTessarine&, CAutoLineArray& output, CAutoLineArray& horizontal,
                    CAutoLineArray& vertical, ProgressBar* bar) {
  const std::size_t total = horizontal.size() + vertical.size();
  const std::size_t horizontalCount = horizontal.size();
  // Joining only shortens the list: the output never holds more segments than came in.
  output.reserve(output.size() + total);
  // Horizontal segments come row by row; each row is one group, the last row first.
  std::size_t end = horizontal.size();
  while (end > 0) {
    std::size_t begin = end - 1;
    while (begin > 0 && horizontal[begin - 1].m_row == horizontal[end - 1].m_row) --begin;
    CAutoLineArray group(std::make_move_iterator(horizontal.begin() + static_cast<std::ptrdiff_t>(begin)),
                         std::make_move_iterator(horizontal.begin() + static_cast<std::ptrdiff_t>(end)));
    horizontal.resize(begin);
    JoinGroup(group, output, [&](std::size_t n) {
      if (bar != nullptr)
        bar->Update(L"Processing the borders:", Percent(horizontalCount - (begin + n), total));
    });
    end = begin;
  }
  CAutoLineArray().swap(horizontal);
  // Vertical segments by column, in the order their columns first occur.
  std::vector<std::int32_t> order;
  std::unordered_map<std::int32_t, CAutoLineArray> columns;
  for (CAutoLine& segment : vertical) {
    auto [found, added] = columns.try_emplace(segment.m_column);
    if (added) order.push_back(segment.m_column);
    found->second.push_back(std::move(segment));
  }
  CAutoLineArray().swap(vertical);
  std::size_t remaining = total - horizontalCount;
  for (std::int32_t column : order) {
    // A column's segments are taken from its last to its first, as a group.
    CAutoLineArray& group = columns[column];
    std::reverse(group.begin(), group.end());
    remaining -= group.size();
    JoinGroup(group, output, [&](std::size_t n) {
      if (bar != nullptr) bar->Update(L"Processing the borders:", Percent(total - remaining - n, total));
    });
    CAutoLineArray().swap(group);
  }
  return 1;
}

int SetBorderLineProperties(ElementPropertiesSetter& setter, const CAutoLine& segment) {
  const TessarineSetup* setup = GetCurrentSetup();
  std::uint32_t color = COLOR_BYLEVEL;
  if (setup != nullptr && setup->LineClrOpt == 1) color = NearestColorIndex(segment.m_color);
  if (setup != nullptr && setup->LineClrOpt == 2) {
    std::int32_t index = setup->ThinColorIndex;
    if (segment.m_excelWeight == xlMedium) index = setup->MediumColorIndex;
    if (segment.m_excelWeight == xlThick) index = setup->ThickColorIndex;
    color = ColorIndexOption(index);
  }
  setter.SetColor(color);
  setter.SetWeight(static_cast<Bentley::UInt32>(segment.m_weight));
  setter.SetLinestyle(segment.m_lineStyleNumber, nullptr);
  return 1;
}

int DrawBorders(CTessarine& table, EditElementHandle& cellElement) {
  const TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr || (setup->ImportObj & kImportBorders) == 0) return 0;
  ProgressBar bar(L"Parsing the borders:");
  CAutoLineArray segments;
  BuildBorderLines(table, segments, &bar, ResolvedRows::Freed);
  bar.Update(L"Drawing the borders:", 0);
  DgnModelRefP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
  if (model == nullptr) return 1;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const CAutoLine& segment = segments[i];
    EditElementHandle line;
    if (LineHandler::CreateLineElement(line, nullptr,
                                       Bentley::DSegment3d::From(segment.m_start, segment.m_end), false,
                                       *model) == SUCCESS) {
      ElementPropertiesSetterPtr setter = ElementPropertiesSetter::Create();
      setter->SetLevel(GetLineLevel(segment.m_excelWeight));
      SetBorderLineProperties(*setter, segment);
      setter->Apply(line);
      AddChild(cellElement, line);
    }
    bar.Update(L"Drawing the borders:", Percent(i, segments.size()));
  }
  return 1;
}
