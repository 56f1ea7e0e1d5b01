/*
 * Runs the import of several ranges. The dialog supplies the rows, ImportRows opens one session
 * and imports each range through the shared Excel, and each later data point places the current
 * cell and draws the next queued table. The work happens through the globals g_excelSession,
 * g_cellElement and g_tableModel. The import finishes before data points count. The session window
 * may end the tool at any point, which is why every step checks that the session still exists.
 */
#include "app/commands/PlaceMultiTablesTool.h"

#include <DgnView/AccuSnap.h>
#include <comdef.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/commands/CImportMultiTablesDialog.h"
#include "app/commands/CommandTexts.h"
#include "app/commands/NewTableSession.h"
#include "app/link/CSignalDlg.h"
#include "app/link/ComErrorText.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/UpdateFlows.h"
#include "app/model/table/Tessarine.h"
#include "app/session/SessionState.h"
#include "common/NoCase.h"

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

constexpr wchar_t kDone[] = L"Done!";

// Errors from this tool are shown with the information icon rather than a warning.
void ShowError(const std::wstring& text) {
  mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, text.c_str(), MSGBOX_ICON_INFORMATION);
}

}  // namespace

void InstallPlaceMultiTablesTool() {
  auto* tool = new PlaceMultiTablesTool(0, 0);
  tool->InstallTool();
}

void PlaceMultiTablesTool::_OnRestartTool() {
  InstallPlaceMultiTablesTool();
}

void PlaceMultiTablesTool::_OnPostInstall() {
  CImportMultiTablesDialog dialog;
  // Cancelling the dialog ends the tool before any session exists.
  if (dialog.DoModal() != IDOK) {
    _ExitTool();
    return;
  }
  std::vector<CXlsLinkInfo> rows = dialog.GetLinks();
  bool imported = false;
  // An exception escaping the import comes back as a text to show, after which the tool ends.
  const auto failure = RunGuarded([&] { imported = ImportRows(rows); }, kUnknownErrorInMultiTablesTool);
  if (failure) {
    ShowError(*failure);
    _ExitTool();
    return;
  }
  // ImportRows has already ended the tool when it returns false, so nothing more is done here.
  if (!imported) return;
  _BeginDynamics();
  AccuSnap::GetInstance().EnableSnap(true);
}

bool PlaceMultiTablesTool::ImportRows(std::vector<CXlsLinkInfo>& rows) {
  if (!BeginNewTableSession(this)) {
    _ExitTool();
    return false;
  }
  // Set only once the session exists, so a failed start leaves the mode off.
  g_multiImportMode = true;
  mdlOutput_printf(MSG_MESSAGE, L"Preparing for importing tables ...");
  // A failed start has been shown and has ended the session.
  if (StartExcelSession(g_excelSession, nullptr) == 0) {
    _ExitTool();
    return false;
  }
  // Excel is visible but not interactive while ranges are read, and it is made interactive again
  // after the loop. An empty list leaves both settings alone.
  if (!rows.empty()) {
    xlcall::PutBool(g_excelSession->m_excel, xl::kVisible, TRUE);
    xlcall::PutBool(g_excelSession->m_excel, xl::kInteractive, FALSE);
  }
  // The multi-import mode is on only for two or more rows, and it is switched off just before the
  // last row is imported.
  if (rows.size() > 1) g_excelSession->SetMultiImport(true);

  int imported = 0;
  bool lastImported = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // An Excel that went away ends the tool through the session window.
    if (g_excelSession == nullptr) return false;
    CSignalDlg* window = g_excelSession;
    CXlsLinkInfo& row = rows[i];
    mdlOutput_printf(MSG_MESSAGE, L"Opening %ls[%ls] ...", row.m_workbookPath.c_str(),
                     row.m_worksheet.c_str());
    // Consecutive rows of one workbook read it once: the first opens it, the last closes it.
    const bool open = i == 0 || !EqualsNoCase(rows[i - 1].m_workbookPath, row.m_workbookPath);
    const bool last = i + 1 == rows.size();
    // The expression reads rows[i + 1] only for a row that is not the last, because || stops at
    // the first true operand. For workbooks A, A, B: row 0 opens A and keeps it open, row 1 closes
    // A, and row 2 both opens and closes B.
    const bool close = last || !EqualsNoCase(rows[i + 1].m_workbookPath, row.m_workbookPath);
    if (last) window->SetMultiImport(false);
    // Only a result of 1 counts as imported, so lastImported ends true only when the final row
    // succeeded.
    if (ImportWorksheetRange(window->m_excel, row, open, close) == 1) {
      lastImported = last;
      ++imported;
      mdlOutput_printf(MSG_MESSAGE, L"%ls", kDone);
    }
  }
  if (g_excelSession == nullptr) return false;
  if (!rows.empty()) xlcall::PutBool(g_excelSession->m_excel, xl::kInteractive, TRUE);
  // With no range imported, a single Done still closes the progress messages.
  if (imported == 0) mdlOutput_printf(MSG_MESSAGE, L"%ls", kDone);
  // The last range's end has asked for the output; when that range failed, the tables of the
  // others are placed all the same.
  if (!lastImported && g_excelSession->HasImportedTable()) g_excelSession->RequestOutput();
  return true;
}

bool PlaceMultiTablesTool::_OnDataButton(DgnButtonEventCR event) {
  // Nothing is placed before the first table has been drawn into its cell.
  if (!g_cellElement.IsValid()) return true;
  PlaceCell(event.GetPoint());
  // The cell just drawn is placed, then the next queued table is drawn into a new cell. The tool
  // ends once the queue is empty.
  if (PrepareNextTable()) return true;
  _EndDynamics();
  _ExitTool();
  return true;
}

bool PlaceMultiTablesTool::PrepareNextTable() {
  if (g_excelSession == nullptr || g_excelSession->m_queuedTables.empty()) return false;
  // Tables are taken from the front, so they are placed in list order, each with the link of its
  // own workbook.
  std::unique_ptr<CTessarine> table = std::move(g_excelSession->m_queuedTables.front());
  g_excelSession->m_queuedTables.erase(g_excelSession->m_queuedTables.begin());
  const CXlsLinkInfo link = OwnWorkbookLink(*table);
  PrepareTableCell(std::move(table), link);
  return true;
}
