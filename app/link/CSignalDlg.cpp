#include "app/link/CSignalDlg.h"

#include <standin/DialogTemplates.h>
#include <windows.h>
#include <Mstn/MdlApi/msnativewindow.fdf>
#include <Mstn/MdlApi/msstate.fdf>

#include <algorithm>
#include <span>

#include "app/link/ExcelDispIds.h"
#include "app/link/MainWindow.h"
#include "app/link/OptionsRegistry.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/SessionTexts.h"
#include "app/link/TessarinePrimitiveTool.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/SessionState.h"
#include "app/session/UserMessages.h"
#include "common/CellAddress.h"
#include "common/TransferProtocol.h"
#include "common/TransferRecordCodec.h"

namespace {

// The hidden window's template: no controls, only the caption the add-in looks for.
void RegisterSessionWindowTemplate() {
  const HINSTANCE resources = AfxGetResourceHandle();
  if (standin::FindDialogTemplate(resources, CSignalDlg::IDD)) return;
  standin::DialogTemplate dialogTemplate;
  dialogTemplate.caption = kSessionWindowCaption;
  standin::RegisterDialogTemplate(resources, CSignalDlg::IDD, dialogTemplate);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSignalDlg, CDialog)
ON_WM_COPYDATA()
ON_WM_DESTROY()
ON_MESSAGE(WM_IMPORT_BEGIN, &CSignalDlg::OnImportBegin)
ON_MESSAGE(WM_IMPORT_END, &CSignalDlg::OnImportEnd)
ON_MESSAGE(WM_IMPORT_FAILED, &CSignalDlg::OnImportFailed)
ON_MESSAGE(WM_OUTPUT_TO_DGN, &CSignalDlg::OnOutputToDgn)
ON_MESSAGE(WM_ADDIN_DISCONNECTED, &CSignalDlg::OnAddinDisconnected)
END_MESSAGE_MAP()

CSignalDlg::CSignalDlg() : CDialog(IDD, nullptr) {}

CSignalDlg::~CSignalDlg() {
  ReleaseExcel();
}

BOOL CSignalDlg::CreateHidden() {
  RegisterSessionWindowTemplate();
  CWnd* mainWindow = CWnd::FromHandle(mdlNativeWindow_getMainHandle(0));
  if (!Create(IDD, mainWindow)) return FALSE;
  ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CSignalDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CSignalDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
}

LRESULT CSignalDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_endPending && message != WM_DESTROY && message != WM_NCDESTROY) return 0;
  ++m_handlerDepth;
  const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  --m_handlerDepth;
  if (m_handlerDepth == 0 && m_endPending) {
    m_endPending = false;
    DestroyWindow();
    delete this;
  }
  return result;
}

void CSignalDlg::EndSession() {
  ReleaseExcel();
  m_pTargetTable = nullptr;
  m_importRunning = false;
  if (m_handlerDepth > 0) {
    // A handler of this window is running further up the stack: it must return first.
    m_endPending = true;
    return;
  }
  DestroyWindow();
  delete this;
}

void CSignalDlg::ReleaseExcel() {
  if (m_excel.m_lpDispatch == nullptr) return;
  // Excel may be gone already (the user closed it): each call stands alone and the dispatch is
  // released in any case.
  try {
    m_excel.SetProperty(xl::kDisplayAlerts, VT_BOOL, TRUE);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  try {
    m_excel.InvokeHelper(xl::kQuit, DISPATCH_METHOD, VT_EMPTY, nullptr,
                         reinterpret_cast<const BYTE*>(VTS_NONE));
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  m_excel.ReleaseDispatch();
}

void CSignalDlg::DeleteOwnedTables() {
  while (!m_queuedTables.empty()) m_queuedTables.pop_back();
  while (!m_placedTables.empty()) m_placedTables.pop_back();
}

void CSignalDlg::OnDestroy() {
  CDialog::OnDestroy();
  ReleaseExcel();
  DeleteOwnedTables();
  m_pOwnerTool = nullptr;
}

LRESULT CSignalDlg::OnImportBegin(WPARAM wParam, LPARAM lParam) {
  if (GetFunctionState() != kFuncCreate) {
    // An edit or an update sends one area per import into its one table: each begin fills it
    // anew, so rows left by an import that broke off are not drawn with the new ones.
    if (m_pTargetTable != nullptr) m_pTargetTable->ClearReceived();
  } else if (BeginsNewImport()) {
    StartCreateImport();
  }
  m_areaRows = static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam & 0xFFFFFFFF));
  m_rowsReceived = 0;
  m_columnCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(lParam & 0xFFFFFFFF));
  m_importRunning = true;
  m_endFlags = 0;
  m_cellsInRow = 0;
  std::vector<CAutoCell>().swap(m_rowBuffer.m_cells);

  bool queued = false;
  if (GetFunctionState() == kFuncCreate) {
    ++m_importCount;
    if (m_importCount > 0) {
      auto table = std::make_unique<CTessarine>();
      table->m_scale = Bentley::DVec3d::From(1.0, 1.0, 1.0);
      m_pTargetTable = table.get();
      m_queuedTables.push_back(std::move(table));
      queued = true;
    }
  }
  if (m_pTargetTable == nullptr) return 0;
  // The area's rows are announced, so the table takes them, and the closing row drawing adds,
  // without growing step by step.
  std::vector<CTessarineRow>& rows = m_pTargetTable->m_rows;
  rows.reserve(rows.size() + static_cast<std::size_t>(std::clamp(m_areaRows, 0, kMaxWorksheetRow)) + 1);
  m_pTargetTable->m_workbookPath = m_link.m_workbookPath;
  LoadOptions();
  // A further area of a create is drawn and placed with the options of the session, not defaults.
  if (queued && GetCurrentSetup() != nullptr) m_pTargetTable->m_setup = *GetCurrentSetup();
  return 0;
}

void CSignalDlg::StartCreateImport() {
  // The tables of a multi-range import come from several imports, one per range; a range that
  // fails is taken back by the import of that range.
  if (!g_multiImportMode && m_importCount >= 0) DiscardImportsSince(m_importMark);
  m_importMark = MarkImports();
}

BOOL CSignalDlg::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) {
  if (pCopyDataStruct == nullptr) return CDialog::OnCopyData(pWnd, pCopyDataStruct);
  const COPYDATASTRUCT& data = *pCopyDataStruct;
  if (m_importRunning && m_pTargetTable != nullptr) {
    if (data.dwData == TRANSFER_KIND_RECORD && data.lpData != nullptr) {
      // The block's size tells which record it is; a block of any other size is no record.
      const std::span bytes(static_cast<const BYTE*>(data.lpData), data.cbData);
      CellTransferRecord cell;
      ShapeTransferRecord shape;
      if (DecodeCellTransferRecord(bytes, cell))
        ReceiveCellRecord(cell);
      else if (DecodeShapeTransferRecord(bytes, shape))
        ReceiveShapeRecord(shape);
    }
  } else if (data.dwData == TRANSFER_KIND_TEXT && data.lpData != nullptr) {
    ShowMessageLine(DecodeTransferText(std::span(static_cast<const BYTE*>(data.lpData), data.cbData)));
  }
  return CDialog::OnCopyData(pWnd, pCopyDataStruct);
}

void CSignalDlg::ReceiveCellRecord(const CellTransferRecord& record) {
  if (m_columnCount <= 0) return;
  if (!HasDrawableGeometry(record))
    ShowMessageLine(sessiontext::kCellRecordOutOfRange);
  else if (!record.CellAddress.empty()) {
    // A row holds at most the range's columns and the closing cell drawing adds to it, so it is
    // sized once: neither grows it again.
    if (m_rowBuffer.m_cells.empty())
      m_rowBuffer.m_cells.reserve(static_cast<std::size_t>(std::min(m_columnCount, kMaxWorksheetColumn)) + 1);
    CAutoCell cell;
    ParseCellRecord(cell, record);
    m_rowBuffer.m_cells.push_back(std::move(cell));
  }
  if (++m_cellsInRow >= m_columnCount) CompleteRow(record);
}

void CSignalDlg::CompleteRow(const CellTransferRecord& lastRecord) {
  if (!m_rowBuffer.m_cells.empty()) {
    m_pTargetTable->m_rows.push_back(std::move(m_rowBuffer));
    m_pTargetTable->m_rangeAddress = lastRecord.RangeAddress;
    m_pTargetTable->m_sheetName = lastRecord.SheetName;
  }
  m_rowBuffer.m_cells.clear();
  m_cellsInRow = 0;
  ++m_rowsReceived;
}

void CSignalDlg::ReceiveShapeRecord(ShapeTransferRecord& record) {
  if (!HasDrawableGeometry(record)) {
    ShowMessageLine(sessiontext::kShapeRecordOutOfRange);
    return;
  }
  std::unique_ptr<CAutoShape> object;
  ParseShapeRecord(object, record);
  if (object != nullptr && m_pTargetTable != nullptr) m_pTargetTable->m_shapes.push_back(std::move(object));
}

LRESULT CSignalDlg::OnImportEnd(WPARAM wParam, LPARAM lParam) {
  m_importRunning = false;
  m_cellsInRow = 0;
  if (m_endFlags != 0 || m_pTargetTable == nullptr) return 0;
  m_endFlags = static_cast<std::uint8_t>(lParam & 0xFF);
  if (m_endFlags & IMPORT_END_DISCONNECT)
    PostMessage(WM_ADDIN_DISCONNECTED, wParam, lParam);
  else if (!m_multiImport && (m_endFlags & IMPORT_END_COMPLETE))
    RequestOutput();
  return 0;
}

LRESULT CSignalDlg::OnImportFailed(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // Without a running import nothing of the failed one arrived.
  if (!m_importRunning) return 0;
  if (GetFunctionState() == kFuncCreate) {
    // The areas that arrived whole before the break go with the rest: a retry places its own.
    DiscardImportsSince(m_importMark);
  } else {
    if (m_pTargetTable != nullptr) m_pTargetTable->ClearReceived();
    m_importRunning = false;
    m_rowBuffer.m_cells.clear();
    m_cellsInRow = 0;
  }
  return 0;
}

void CSignalDlg::RequestOutput() {
  PostMessage(WM_OUTPUT_TO_DGN, 0, IMPORT_END_COMPLETE);
}

void CSignalDlg::DiscardImportsSince(const ImportMark& mark) {
  while (m_queuedTables.size() > mark.queuedTables) m_queuedTables.pop_back();
  // The first table is the session's own table: emptied, it is filled by the next import.
  if (mark.importCount < 0 && m_importCount >= 0 && mark.targetTable != nullptr)
    mark.targetTable->ClearReceived();
  m_importCount = mark.importCount;
  m_pTargetTable = mark.targetTable;
  m_importRunning = false;
  m_rowBuffer.m_cells.clear();
  m_cellsInRow = 0;
}

LRESULT CSignalDlg::OnAddinDisconnected(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  BringMainWindowToFront();
  EndOwner();
  return 0;
}

void CSignalDlg::EndOwner() {
  if (m_pOwnerTool != nullptr) {
    m_pOwnerTool->EndTool();
  } else if (g_activeTool != nullptr) {
    g_activeTool->EndTool();
  } else {
    ExitEnvironment();
    mdlState_startDefaultCommand();
  }
}
