// The update of one placed table: its workbook is opened in the session's Excel, the add-in sends
// the range again, and the new table replaces the old one only once it is in the model.

#include <Mstn/ISessionMgr.h>
#include <comdef.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/link/CSignalDlg.h"
#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/OptionsRegistry.h"
#include "app/link/SessionTexts.h"
#include "app/link/TableCellStore.h"
#include "app/link/TableRasters.h"
#include "app/link/UpdateFlows.h"
#include "app/link/WorkbookImport.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/SessionState.h"

namespace {

constexpr ImportFailureTexts kUpdateImportTexts{L"Cannot find Tessarine addin for MicroStation CE in Excel.",
                                                true, false};

// The session window's target table and the current setup name the local table only while one
// update runs: they are cleared on every way out.
class LocalTableScope {
 public:
  explicit LocalTableScope(CTessarine& table) {
    if (g_excelSession != nullptr) g_excelSession->m_pTargetTable = &table;
    SetCurrentSetup(&table.m_setup);
  }
  ~LocalTableScope() {
    if (g_excelSession != nullptr) g_excelSession->m_pTargetTable = nullptr;
    SetCurrentSetup(nullptr);
  }
  LocalTableScope(const LocalTableScope&) = delete;
  LocalTableScope& operator=(const LocalTableScope&) = delete;
};

int Update(COleDispatchDriver& excel, CSignalDlg& window, CTessarine& table,
           Bentley::DgnPlatform::ElementHandleCR element) {
  CXlsLinkInfo link;
  if (ReadLinkData(element, &link, 1) == 0 && ReadLegacyLinkData(element, &link, 1) == 0) return 0;
  const std::wstring storedPath = link.m_workbookPath;
  const std::wstring path = WorkbookPathToOpen(storedPath);
  if (path.empty()) {
    mdlOutput_printf(MSG_MESSAGE, L"Unable to update. Cannot find %ls.\n", storedPath.c_str());
    return 0;
  }
  if (!ReadCellPlacement(element, table)) return 0;
  const double factor = table.m_setup.GetScaleFactor();
  table.m_scale.x /= factor;
  table.m_scale.y /= factor;
  window.m_link = link;
  SaveCurrentOptions(&link);

  if (!OpenLinkedWorkbookForImport(excel, path, storedPath)) return 0;
  COleDispatchDriver workbook;
  GetActiveWorkbook(excel, workbook);
  ReloadExcelAddIns(excel);
  if (!GoToLinkedSource(excel, workbook, link, path, L"Updating " + path + L"[" + link.m_worksheet + L"].",
                        true))
    return 0;
  // A failed import leaves the workbook open until the session's Excel quits.
  if (!RunAddinImport(excel, window, link, kUpdateImportTexts)) return 0;

  TakeWorkbookSaveTime(workbook, link);
  const std::wstring fullName = xlcall::GetText(workbook, xl::kFullName);
  CloseWorkbookUnsaved(workbook);
  workbook.ReleaseDispatch();
  if (storedPath.find(L'*') != std::wstring::npos) DeleteFileW(fullName.c_str());

  CreateTableCell();
  WriteLinkData(g_cellElement, &link);
  if (DrawReplacementTable(table, g_cellElement) == 0) {
    mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, sessiontext::kDrawTableFailed, MSGBOX_ICON_INFORMATION);
    return 0;
  }
  // The old table's rasters go only once its replacement, with rasters of its own, is in the model.
  DeleteTableRasters(static_cast<std::uint64_t>(element.GetElementId()));
  return 1;
}

}  // namespace

int UpdateTessarine(COleDispatchDriver excel, Bentley::DgnPlatform::ElementHandleCR element) {
  CSignalDlg* window = g_excelSession;
  if (window == nullptr) return 0;
  CTessarine table;
  LocalTableScope scope(table);
  int updated = 0;
  RunReportingDispatchErrors([&] { updated = Update(excel, *window, table, element); });
  return updated;
}
