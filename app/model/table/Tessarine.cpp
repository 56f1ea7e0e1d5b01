/*
 * Reset, ClearReceived, ReleaseDrawnCells and ReleaseDrawnRows form a chain, each calling the
 * next, so each one also empties everything the ones after it empty.
 */
#include "app/model/table/Tessarine.h"

CTessarine g_tableModel;

void CTessarine::Reset() {
  m_elementId = kNewTableElementId;
  m_origin = Bentley::DPoint3d::FromZero();
  m_scale = Bentley::DVec3d::From(1.0, 1.0, 1.0);
  ClearReceived();
  m_setup.SetDefaults();
  m_workbookPath.clear();
}

void CTessarine::ClearReceived() {
  ReleaseDrawnCells();
  m_shapes.clear();
  m_sheetName.clear();
  m_rangeAddress.clear();
  m_drawnExtent = CellsExtent{};
}

void CTessarine::ReleaseDrawnCells() {
  ReleaseDrawnRows();
  // Swapping with an empty vector gives back the storage, which clear would keep.
  std::vector<CAutoCell>().swap(m_freeTextCells);
}

void CTessarine::ReleaseDrawnRows() {
  std::vector<CTessarineRow>().swap(m_rows);
}

std::int32_t CTessarine::GetColumnCount() const {
  return m_rows.empty() ? 0 : static_cast<std::int32_t>(m_rows.front().m_cells.size());
}
