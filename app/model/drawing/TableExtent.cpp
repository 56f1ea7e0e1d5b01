#include "app/model/drawing/TableExtent.h"

#include "app/model/drawing/Geometry.h"

#include <algorithm>

namespace {

bool HasDrawableEdges(const CAutoCell& cell) {
  const double left = cell.GetLeft(), top = -cell.GetTop();
  for (double edge : {left, left + cell.GetWidth(), left + cell.GetMergeWidth(), top, top - cell.GetHeight(),
                      top - cell.GetMergeHeight()})
    if (!IsDrawableLength(edge)) return false;
  return true;
}

}  // namespace

bool HasDrawableExtent(const CTessarine& table) {
  return std::all_of(table.m_rows.begin(), table.m_rows.end(), [](const CTessarineRow& row) {
    return std::all_of(row.m_cells.begin(), row.m_cells.end(), HasDrawableEdges);
  });
}
