#pragma once

#include "app/model/options/TessarineSetup.h"
#include "app/model/shapes/AutoShape.h"
#include "app/model/table/AutoCell.h"
#include "app/model/table/TessarineRow.h"

#include <Geom/GeomApi.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The element id of a table that is new rather than an edit of an existing table cell.
constexpr std::uint64_t kNewTableElementId = ~std::uint64_t{0};

// The rectangle a table's drawn cells cover, from its corner, x to the right and y upward.
struct CellsExtent {
  double lowX = 0, highX = 0, lowY = 0, highY = 0;
};

// One table to be drawn: the rows the add-in sent, the worksheet's drawing objects, the free text
// cells that carry their text, the options it is drawn with and the placement of an existing cell.
class CTessarine {
 public:
  CTessarine() { Reset(); }
  CTessarine(const CTessarine&) = delete;
  CTessarine& operator=(const CTessarine&) = delete;

  // Back to an empty new table with default options; deletes the shapes it owns.
  void Reset();
  // Empties what a transfer fills (rows, drawing objects, free text cells, range and sheet),
  // keeping the placement and the options; no room of the earlier cells is kept.
  void ClearReceived();
  // Frees the received cells once they are drawn into the table's cell: placing the cell needs
  // only the drawing objects, the options and the placement, and a large table would otherwise
  // be held twice until the session ends.
  void ReleaseDrawnCells();
  // The same for the rows alone, whose cells are drawn before the drawing objects.
  void ReleaseDrawnRows();

  std::int32_t GetRowCount() const { return static_cast<std::int32_t>(m_rows.size()); }
  // The number of cells of the first row; 0 without rows.
  std::int32_t GetColumnCount() const;

  std::wstring m_rangeAddress;
  std::wstring m_sheetName;
  std::wstring m_workbookPath;
  std::vector<CTessarineRow> m_rows;
  std::vector<std::unique_ptr<CAutoShape>> m_shapes;
  std::vector<CAutoCell> m_freeTextCells;
  TessarineSetup m_setup;
  std::uint64_t m_elementId = kNewTableElementId;
  Bentley::DPoint3d m_origin{};
  Bentley::DVec3d m_scale{1.0, 1.0, 1.0};
  // What the cells covered when drawn, kept for placing the cell once they are released.
  CellsExtent m_drawnExtent;
};

// The table being placed or edited; it lives from load to unload.
extern CTessarine g_tableModel;
