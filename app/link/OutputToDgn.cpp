// The output of a received table: its link, the end of Excel, and the "Cell_Tessarine" cell.

#include <DgnPlatform/CellHeaderHandler.h>
#include <Mstn/ISessionMgr.h>
#include <afx.h>
#include <comdef.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/link/CSignalDlg.h"
#include "app/link/ComErrorText.h"
#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/MainWindow.h"
#include "app/link/ProjectWiseLink.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/SessionTexts.h"
#include "app/link/TableCellStore.h"
#include "app/link/TableRasters.h"
#include "app/link/TessarinePrimitiveTool.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"
#include "app/session/SessionState.h"

using Bentley::DPoint3d;
using Bentley::RotMatrix;
using Bentley::DgnPlatform::EditElementHandle;
using Bentley::DgnPlatform::ElementHandle;
using Bentley::DgnPlatform::NormalCellHeaderHandler;
using Bentley::MstnPlatform::ISessionMgr;

namespace {

constexpr wchar_t kTableCellName[] = L"Cell_Tessarine";

// The file's modification time as the link's save time; kept as it was when the file cannot be
// read (a ProjectWise path has no local file).
void ReadSaveTime(CXlsLinkInfo& link) {
  CFileStatus status;
  if (CFile::GetStatus(link.m_workbookPath, status))
    link.m_lastSaveTime = COleDateTime(status.m_mtime.GetTime());
}

void ShowError(const std::wstring& text) {
  mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, text.c_str(), MSGBOX_ICON_INFORMATION);
}

void CloseWorkbook(COleDispatchDriver& workbook) {
  VARIANT missing = xlcall::Missing();
  workbook.InvokeHelper(xl::kClose, DISPATCH_METHOD, VT_EMPTY, nullptr,
                        reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT VTS_VARIANT), &missing,
                        &missing, &missing);
}

}  // namespace

void CreateTableCell() {
  g_cellElement.Invalidate();
  NormalCellHeaderHandler::CreateCellElement(g_cellElement, kTableCellName, DPoint3d::FromZero(),
                                             RotMatrix::FromIdentity(), false,
                                             *ISessionMgr::GetActiveDgnModelRefP());
}

Bentley::DgnPlatform::ElementHandle ElementHandleFromId(std::uint64_t elementId,
                                                        Bentley::DgnPlatform::DgnModelRefP model) {
  return ElementHandle(static_cast<Bentley::DgnPlatform::ElementId>(elementId), model);
}

void GetWorkbookPathOnProjectWise(CSignalDlg& window, std::wstring& path) {
  path.clear();
  if (!IsProjectWiseComponentRegistered() || GetProjectWisePath() == 0) return;
  const auto failure = RunGuarded(
      [&] {
        LPDISPATCH component = GetProjectWiseInterface(window.m_excel);
        if (component == nullptr) return;
        CTessarinePWDriver driver(component);
        path = driver.GetDocumentPath();
      },
      sessiontext::kProjectWisePathUnknownError);
  if (!failure) return;
  ShowError(*failure);
  path.clear();
}

LRESULT CSignalDlg::OnOutputToDgn(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  LRESULT result = 1;
  const auto failure =
      RunGuarded([&] { result = g_multiImportMode ? OutputFirstOfSeveralRanges() : OutputTable(); },
                 sessiontext::kOutputUnknownError);
  if (!failure) return result;
  ShowError(*failure);
  return 1;
}

CXlsLinkInfo OwnWorkbookLink(const CTessarine& table) {
  CXlsLinkInfo link;
  link.m_workbookPath = table.m_workbookPath;
  link.m_worksheet = table.m_sheetName;
  link.m_range = table.m_rangeAddress;
  ReadSaveTime(link);
  return link;
}

LRESULT CSignalDlg::OutputFirstOfSeveralRanges() {
  CreateTableCell();
  const CXlsLinkInfo link = OwnWorkbookLink(g_tableModel);
  WriteLinkData(g_cellElement, &link);
  mdlOutput_prompt(sessiontext::kEnterTableOrigin);
  DrawTable(g_tableModel, g_cellElement, nullptr);
  return 0;
}

LRESULT CSignalDlg::OutputTable() {
  COleDispatchDriver workbook;
  xlcall::GetObject(m_excel, xl::kActiveWorkbook, workbook);
  const std::wstring fullName = xlcall::GetText(workbook, xl::kFullName);

  bool removeLocalCopy = false;
  std::wstring projectWisePath;
  GetWorkbookPathOnProjectWise(*this, projectWisePath);
  if (!projectWisePath.empty() && projectWisePath.find(L'*') != std::wstring::npos) {
    const size_t mark = projectWisePath.find(L'?');
    removeLocalCopy = mark != std::wstring::npos && mark > 0;
    projectWisePath.erase(projectWisePath.find_last_not_of(L'?') + 1);
    m_link.m_workbookPath = projectWisePath;
  } else {
    m_link.m_workbookPath = fullName;
  }
  m_link.m_range = g_tableModel.m_rangeAddress;
  m_link.m_worksheet = g_tableModel.m_sheetName;

  CloseWorkbook(workbook);
  workbook.ReleaseDispatch();
  xlcall::PutBool(m_excel, xl::kDisplayAlerts, TRUE);
  xlcall::Call(m_excel, xl::kQuit);
  m_excel.ReleaseDispatch();

  if (removeLocalCopy) DeleteFileW(fullName.c_str());
  BringMainWindowToFront();
  ReadSaveTime(m_link);

  const bool create = g_tableModel.m_elementId == kNewTableElementId;
  TessarineSetup* setup = GetCurrentSetup();
  // The place tool draws every further table unsplit; the first one is drawn the same way now, so
  // the first data point has a whole table to place rather than an empty cell.
  if (create && setup != nullptr && setup->SplitRowsToColumns != 0 && !m_queuedTables.empty())
    setup->SplitRowsToColumns = 0;

  CreateTableCell();
  WriteLinkData(g_cellElement, &m_link);

  if (create) {
    if (setup != nullptr && setup->SplitRowsToColumns != 0) {
      mdlOutput_prompt(sessiontext::kFirstColumnCorner);
      g_waitingForPoint = 1;
      return 0;
    }
    if (DrawTable(g_tableModel, g_cellElement, nullptr) == 0) {
      ShowError(sessiontext::kDrawTableFailed);
      EndOwner();
      return 1;
    }
    g_waitingForPoint = 1;
    return 0;
  }

  const std::uint64_t oldElementId = g_tableModel.m_elementId;
  if (DrawReplacementTable(g_tableModel, g_cellElement) != 0) {
    // The old table goes only once the new one is in the model, its pictures with it.
    const ElementHandle old = ElementHandleFromId(oldElementId, ISessionMgr::GetActiveDgnModelRefP());
    if (old.IsValid()) {
      EditElementHandle doomed(old.GetElementRef());
      doomed.DeleteFromModel();
    }
    DeleteTableRasters(oldElementId);
  } else {
    ShowError(sessiontext::kDrawTableFailed);
  }
  // The edit ends with its tool; an edit tool left for another command no longer owns the
  // session, which ends here all the same, as a session never outlives its edit.
  if (g_activeTool != nullptr)
    g_activeTool->EndTool();
  else
    ExitEnvironment();
  return 0;
}
