#include "app/link/ExcelTaskSession.h"

#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/ExcelUtils.h"

#include <comdef.h>

namespace {

// Excel's default for a workbook's external references when it is opened only to be looked at:
// leave them as they are, without asking.
constexpr long kDoNotUpdateLinks = 0;

}  // namespace

ExcelTaskSession::ExcelTaskSession(const std::wstring& workbookPath) {
  if (GetActiveExcel(TRUE, workbookPath.c_str(), kDoNotUpdateLinks, FALSE)) {
    m_workbookOpened = true;
    return;
  }
  // A running Excel that could not open the workbook is left as it is.
  if (g_xlApp.m_lpDispatch != nullptr) return;
  if (!StartExcel(TRUE)) return;
  m_startedExcel = true;
  m_workbookOpened = OpenWorkbook(workbookPath.c_str(), kDoNotUpdateLinks, FALSE) != 0;
}

ExcelTaskSession::~ExcelTaskSession() {
  if (m_startedExcel && g_xlApp.m_lpDispatch != nullptr) {
    try {
      xlcall::Call(g_xlApp, xl::kQuit);
    } catch (CException* e) {
      e->Delete();
    } catch (const _com_error&) {
    }
  }
  ReleaseExcel();
}

std::vector<std::wstring> ExcelTaskSession::VisibleWorksheetNames() const {
  std::vector<std::wstring> names;
  if (!m_workbookOpened || g_xlWorkbook.m_lpDispatch == nullptr) return names;
  try {
    COleDispatchDriver worksheets;
    xlcall::GetObject(g_xlWorkbook, xl::kWorksheets, worksheets);
    const long count = xlcall::GetLong(worksheets, xl::kCount);
    for (long i = 1; i <= count; ++i) {
      COleDispatchDriver sheet;
      xlcall::Item(worksheets, i, sheet);
      if (xlcall::GetLong(sheet, xl::kVisible) != 0) names.push_back(xlcall::GetText(sheet, xl::kName));
    }
  } catch (CException* e) {
    e->Delete();
  } catch (const _com_error&) {
  }
  return names;
}
