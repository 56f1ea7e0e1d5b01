// The import of one stored range of a multi-range import into the running session: the add-in
// sends it to the session window, which queues it as a table of its own.

#include <comdef.h>
#include <windows.h>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/link/CSignalDlg.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/UpdateFlows.h"
#include "app/link/WorkbookImport.h"
#include "app/session/SessionState.h"

namespace {

constexpr ImportFailureTexts kRangeImportTexts{L"Cannot find Tessarine addin for MicroStation in Excel.",
                                               false, true};

int Import(COleDispatchDriver& excel, CSignalDlg& window, CXlsLinkInfo& link, bool open, bool close) {
  const std::wstring storedPath = link.m_workbookPath;
  const std::wstring path = WorkbookPathToOpen(storedPath);
  if (path.empty()) {
    mdlOutput_printf(MSG_MESSAGE, L"Cannot find %ls.", storedPath.c_str());
    return 0;
  }
  if (open && !OpenLinkedWorkbookForImport(excel, path, storedPath)) return 0;
  COleDispatchDriver workbook;
  GetActiveWorkbook(excel, workbook);
  const std::wstring reading = L"Reading " + path + L"[" + link.m_worksheet + L"]" +
                               (link.m_range.empty() ? L"" : L":") + link.m_range + L"...";
  // A range that fails leaves its workbook open only when the next row reads it as Excel's active
  // workbook; otherwise it goes as the row would have closed it.
  if (!GoToLinkedSource(excel, workbook, link, path, reading, close)) return 0;
  window.m_link = link;
  // A failed import leaves the workbook open until the session's Excel quits.
  if (!RunAddinImport(excel, window, link, kRangeImportTexts)) return 0;

  // The table has arrived whole: a workbook that cannot be closed is shown and stays open until
  // the session's Excel quits, and the table is kept.
  RunReportingDispatchErrors([&] {
    TakeWorkbookSaveTime(workbook, link);
    if (close) {
      const std::wstring fullName = xlcall::GetText(workbook, xl::kFullName);
      CloseWorkbookUnsaved(workbook);
      if (storedPath.find(L'*') != std::wstring::npos) DeleteFileW(fullName.c_str());
    }
  });
  return 1;
}

}  // namespace

int ImportWorksheetRange(COleDispatchDriver excel, CXlsLinkInfo& link, bool open, bool close) {
  CSignalDlg* window = g_excelSession;
  if (window == nullptr) return 0;
  const CSignalDlg::ImportMark mark = window->MarkImports();
  int imported = 0;
  RunReportingDispatchErrors([&] { imported = Import(excel, *window, link, open, close); });
  // Whatever a failed range began is dropped: a half table would be placed as a whole one.
  if (imported == 0 && g_excelSession == window) window->DiscardImportsSince(mark);
  return imported;
}
