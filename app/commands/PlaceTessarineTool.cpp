/*
 * Implements the place tool: it starts a session, shows the prepared cell at the cursor and places
 * it with data points. The cell lives in g_cellElement and the session in g_excelSession, and data
 * points do nothing while g_waitingForPoint is zero. Each placement invalidates the cell. The next
 * queued table is then drawn into a new cell and kept in m_placedTables, so its pictures can be
 * attached when it is placed. Exit and reset end the session; a cleanup ends it only when this
 * tool owns it.
 */
#include "app/commands/PlaceTessarineTool.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <DgnView/AccuSnap.h>
#include <DgnView/IRedraw.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>
#include <Mstn/MdlApi/mstmatrx.fdf>

#include "app/commands/CommandTexts.h"
#include "app/commands/NewTableSession.h"
#include "app/link/CSignalDlg.h"
#include "app/link/ComErrorText.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/TableCellStore.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/SessionState.h"

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

// Falls back to 1 when no setup is current, so the dynamics still show the table unscaled.
double CurrentScaleFactor() {
  const TessarineSetup* setup = GetCurrentSetup();
  return setup != nullptr ? setup->GetScaleFactor() : 1.0;
}

// The placement of a cell at the point: the table's rotation, then the scale.
Transform PlacementAt(const DPoint3d& point, double scaleX, double scaleY, double scaleZ) {
  Transform transform;
  transform.InitFrom(g_tableModel.m_setup.RotationMatrix, point);
  mdlTMatrix_scale(&transform, &transform, scaleX, scaleY, scaleZ);
  return transform;
}

// The table whose cell is prepared now: the table model, or the queued table drawn last.
CTessarine& PreparedTable() {
  // The back of m_placedTables is the table drawn most recently, because PrepareTableCell appends
  // each one.
  if (g_excelSession != nullptr && !g_excelSession->m_placedTables.empty())
    return *g_excelSession->m_placedTables.back();
  return g_tableModel;
}

}  // namespace

void InstallPlaceTessarineTool() {
  auto* tool = new PlaceTessarineTool(0, 0);
  tool->InstallTool();
}

void PlaceTessarineTool::_OnPostInstall() {
  bool begun = false;
  const auto failure = RunGuarded(
      [&] {
        begun = BeginNewTableSession(this);
        if (!begun) return;
        // Cleared before Excel starts, so data points do nothing until a table is ready.
        g_waitingForPoint = 0;
        StartExcelSession(g_excelSession, nullptr);
      },
      kUnknownErrorInPlaceTool);
  if (failure) {
    // Whatever failed, the user is told the same.
    mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, kUnknownErrorInPlaceTool, MSGBOX_ICON_INFORMATION);
    _ExitTool();
    return;
  }
  // BeginNewTableSession has already told the user why it failed, so the tool just ends.
  if (!begun) {
    _ExitTool();
    return;
  }
  _BeginDynamics();
  AccuSnap::GetInstance().EnableSnap(true);
}

void PlaceTessarineTool::_ExitTool() {
  // Clears the wait and ends any session, whether or not this tool owns it, then lets the base
  // class end the tool.
  g_waitingForPoint = 0;
  ExitEnvironment();
  DgnPrimitiveTool::_ExitTool();
}

void PlaceTessarineTool::_OnCleanup() {
  // Another command replaced the tool without ending it: the session must not outlive its owner.
  EndOwnSession();
}

void PlaceTessarineTool::EndOwnSession() {
  // A session owned by another tool is left alone.
  if (g_excelSession == nullptr || g_excelSession->m_pOwnerTool != this) return;
  g_waitingForPoint = 0;
  ExitEnvironment();
}

bool PlaceTessarineTool::_OnResetButton(DgnButtonEventCR) {
  _EndDynamics();
  _ExitTool();
  return true;
}

void PlaceTessarineTool::_OnRestartTool() {
  InstallPlaceTessarineTool();
}

void PlaceTessarineTool::_OnDynamicFrame(DgnButtonEventCR event) {
  if (!g_cellElement.IsValid()) return;
  // Each frame draws a transformed copy in temporary mode, so the stored cell stays unplaced and
  // unchanged.
  EditElementHandle copy(g_cellElement, true);
  const double s = CurrentScaleFactor();
  const DVec3d& scale = g_tableModel.m_scale;
  // Z is not multiplied by the setup factor. With scale (1, 1, 1) and factor 2, the cell shows at
  // 2, 2, 1.
  const Transform transform = PlacementAt(event.GetPoint(), scale.x * s, scale.y * s, scale.z);
  copy.GetHandler().ApplyTransform(copy, TransformInfo(transform));
  RedrawElems redraw;
  redraw.SetDynamicsViews(IViewManager::GetActiveViewSet(), event.GetViewport());
  redraw.SetDrawMode(DRAW_MODE_TempDraw);
  redraw.SetDrawPurpose(DrawPurpose::Dynamics);
  redraw.DoRedraw(copy);
}

bool PlaceTessarineTool::_OnDataButton(DgnButtonEventCR event) {
  if (g_waitingForPoint == 0) return true;
  TessarineSetup* setup = GetCurrentSetup();
  // Once further areas are queued, the column split is switched off, so the remaining tables are
  // placed whole.
  if (setup != nullptr && g_excelSession != nullptr && !g_excelSession->m_queuedTables.empty())
    setup->SplitRowsToColumns = 0;
  DPoint3d point = event.GetPoint();
  // False means the point became the first column corner and the cell waits for the second.
  if (!TakeColumnCorner(point)) return true;
  PlaceCell(point);
  if (PrepareQueuedTable()) return true;
  _EndDynamics();
  _ExitTool();
  return true;
}

bool PlaceTessarineTool::TakeColumnCorner(DPoint3d& point) {
  TessarineSetup* setup = GetCurrentSetup();
  // The point passes straight through when there is no split or when both corners are already
  // taken.
  if (setup == nullptr || setup->SplitRowsToColumns == 0 || setup->PlaceState > 1) return true;
  // A state of 0 or less takes the first corner and asks for the second; a state of 1 takes the
  // second.
  if (setup->PlaceState <= 0) {
    setup->FirstColumnCorner = point;
    ++setup->PlaceState;
    mdlOutput_prompt(kSecondColumnPrompt);
    return false;
  }
  setup->SecondColumnCorner = point;
  // The second corner is stored in the cell's setup block, and the table is redrawn with both
  // corners before it is placed.
  const std::vector<std::uint8_t> block2 = setup->StoreBlock2();
  g_cellElement.ScheduleWriteXAttribute(TableXAttributeHandlerId, table_xattr::kSetupBlock2, block2.size(),
                                        block2.data());
  DrawTable(g_tableModel, g_cellElement, nullptr);
  setup->PlaceState = 0;
  // The cell is placed at the first corner, not at the second data point.
  point = setup->FirstColumnCorner;
  return true;
}

void PlaceTessarineTool::PlaceCell(const DPoint3d& point) {
  // A table refused when it was drawn left no cell: the refusal was told then.
  if (g_cellElement.IsValid()) PlaceTableCell(PreparedTable(), g_cellElement, point);
  g_cellElement.Invalidate();
}

bool PlaceTessarineTool::PrepareQueuedTable() {
  if (g_excelSession == nullptr || g_excelSession->m_queuedTables.empty()) return false;
  // Taken from the back, so the area queued last is placed first.
  std::unique_ptr<CTessarine> table = std::move(g_excelSession->m_queuedTables.back());
  g_excelSession->m_queuedTables.pop_back();
  // The shared link takes this area's address, so each cell links the same workbook with its own
  // range.
  g_excelSession->m_link.m_range = table->m_rangeAddress;
  PrepareTableCell(std::move(table), g_excelSession->m_link);
  return true;
}

void PlaceTessarineTool::PrepareTableCell(std::unique_ptr<CTessarine> table, const CXlsLinkInfo& link) {
  CreateTableCell();
  WriteLinkData(g_cellElement, &link);
  DrawTable(*table, g_cellElement, nullptr);
  // The session window takes ownership of the table, which lives until the session ends.
  g_excelSession->m_placedTables.push_back(std::move(table));
}
