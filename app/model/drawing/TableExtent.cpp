/*
 * Checks whether a table's cell layout can be drawn. Every cell edge must pass IsDrawableLength.
 * The rectangle those edges span, once placed by a transform, must keep its four corners within
 * kDesignPlaneExtent on each axis. CellsExtentOf folds each cell's left, right and merged-right x,
 * and its top, bottom and merged-bottom y, into a CellsExtent.
 */
#include "app/model/drawing/TableExtent.h"

#include "app/model/drawing/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

bool HasDrawableEdges(const CAutoCell& cell) {
  // Top is negated because rows run down the y axis, so a cell's bottom edge is its top minus its
  // height.
  const double left = cell.GetLeft(), top = -cell.GetTop();
  for (double edge : {left, left + cell.GetWidth(), left + cell.GetMergeWidth(), top, top - cell.GetHeight(),
                      top - cell.GetMergeHeight()})
    if (!IsDrawableLength(edge)) return false;
  return true;
}

bool IsOnDesignPlane(const Bentley::DPoint3d& point) {
  for (double coordinate : {point.x, point.y, point.z})
    if (!(std::abs(coordinate) <= kDesignPlaneExtent)) return false;
  return true;
}

}  // namespace

bool HasDrawableExtent(const CTessarine& table) {
  return std::all_of(table.m_rows.begin(), table.m_rows.end(), [](const CTessarineRow& row) {
    return std::all_of(row.m_cells.begin(), row.m_cells.end(), HasDrawableEdges);
  });
}

CellsExtent CellsExtentOf(const CTessarine& table) {
  CellsExtent extent;
  for (const CTessarineRow& row : table.m_rows)
    for (const CAutoCell& cell : row.m_cells) {
      const double left = cell.GetLeft(), top = -cell.GetTop();
      for (double x : {left, left + cell.GetWidth(), left + cell.GetMergeWidth()}) {
        extent.lowX = std::min(extent.lowX, x);
        extent.highX = std::max(extent.highX, x);
      }
      for (double y : {top, top - cell.GetHeight(), top - cell.GetMergeHeight()}) {
        extent.lowY = std::min(extent.lowY, y);
        extent.highY = std::max(extent.highY, y);
      }
    }
  return extent;
}

bool LiesOnDesignPlane(const CellsExtent& extent, const Bentley::Transform& placement) {
  for (double x : {extent.lowX, extent.highX})
    for (double y : {extent.lowY, extent.highY}) {
      // Corners start at z 0, so any height they have comes only from the transform.
      Bentley::DPoint3d corner = Bentley::DPoint3d::From(x, y, 0);
      placement.Multiply(corner);
      if (!IsOnDesignPlane(corner)) return false;
    }
  return true;
}
