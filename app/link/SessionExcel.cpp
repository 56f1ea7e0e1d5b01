// Starting the session's Excel for a create or an edit.

#include <comdef.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/link/CSignalDlg.h"
#include "app/link/ComErrorText.h"
#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/LinkPaths.h"
#include "app/link/ProjectWiseLink.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/SessionTexts.h"
#include "app/session/UserMessages.h"

namespace {

// The completion bar of the start, closed on every way out.
class StartBar {
 public:
  // The bar opens in the constructor and closes in the destructor, and Close clears the handle, so
  // every return or exception closes it once, even after an early Close.
  StartBar() : m_bar(mdlDialog_completionBarOpen(sessiontext::kStartingExcel)) {}
  ~StartBar() { Close(); }
  StartBar(const StartBar&) = delete;
  StartBar& operator=(const StartBar&) = delete;
  void Update(int percent) {
    if (m_bar != nullptr) mdlDialog_completionBarUpdate(m_bar, nullptr, percent);
  }
  void Close() {
    if (m_bar != nullptr) mdlDialog_completionBarClose(m_bar);
    m_bar = nullptr;
  }

 private:
  MSDialogP m_bar;
};

// Runs a step whose COM error is shown and does not end the session; other failures are ignored.
template <class Step>
void ShownStep(Step step, bool microStationBox) {
  std::wstring text;
  try {
    step();
    return;
  } catch (CException* e) {
    text = ComErrorText(e);
    e->Delete();
  } catch (const _com_error& error) {
    text = ComErrorText(error);
  } catch (...) {
    return;
  }
  // The flag picks the platform's message box; otherwise a plain Windows box with no owner is
  // shown.
  if (microStationBox)
    ShowMicroStationMessageBox(text);
  else
    MessageBoxW(nullptr, text.c_str(), kMessageBoxTitle, MB_OK);
}

int WindowsMajorVersion() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) ? static_cast<int>(version.dwMajorVersion) : 0;
}

void BringExcelToFront(CSignalDlg& window) {
  // Only Excel 12 or later on Windows 6 or later is raised; a failure reading the handle is shown
  // in a Windows box and the start goes on.
  if (window.m_excelVersion < 12 || WindowsMajorVersion() < 6) return;
  ShownStep(
      [&] {
        const long hwnd = xlcall::GetLong(window.m_excel, xl::kHwnd);
        // Excel reports its window handle as a long; a value below 1 is skipped.
        if (hwnd >= 1) SetForegroundWindow(reinterpret_cast<HWND>(static_cast<LONG_PTR>(hwnd)));
      },
      false);
}

void AddNewWorkbook(COleDispatchDriver& workbooks) {
  // Add is called with its template argument missing, which gives a blank workbook; the returned
  // workbook is released when the wrapper goes out of scope.
  VARIANT missing = xlcall::Missing();
  LPDISPATCH added = nullptr;
  workbooks.InvokeHelper(xl::kAdd, DISPATCH_METHOD, VT_DISPATCH, &added,
                         reinterpret_cast<const BYTE*>(VTS_VARIANT), &missing);
  COleDispatchDriver release(added);
}

bool OpenLinkedWorkbook(CSignalDlg& window, COleDispatchDriver& workbooks, const std::wstring& storedPath) {
  if (storedPath.find(L'*') != std::wstring::npos)
    return OpenWorkbookOnProjectWise(window.m_excel, storedPath, 0) == 1;
  std::wstring path = storedPath;
  if (path.find(L"https://") == std::wstring::npos) path = ResolveLinkedWorkbookPath(path);
  return xlcall::OpenWorkbook(workbooks, path);
}

void ActivateSheetAndRange(CSignalDlg& window, const CXlsLinkInfo& link) {
  // Both steps go through Excel's active objects: the sheet is found by name in the active
  // workbook and activated, and the range is then taken from the active sheet, so the sheet must
  // come first for the range to land on it.
  if (!link.m_worksheet.empty()) {
    COleDispatchDriver workbook, sheets, sheet;
    xlcall::GetObject(window.m_excel, xl::kActiveWorkbook, workbook);
    xlcall::GetObject(workbook, xl::kSheets, sheets);
    _variant_t name(link.m_worksheet.c_str());
    LPDISPATCH item = nullptr;
    sheets.InvokeHelper(xl::kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &item,
                        reinterpret_cast<const BYTE*>(VTS_VARIANT), static_cast<VARIANT*>(&name));
    sheet.AttachDispatch(item);
    xlcall::Call(sheet, xl::kActivate);
  }
  if (!link.m_range.empty()) {
    COleDispatchDriver sheet, range;
    xlcall::GetObject(window.m_excel, xl::kActiveSheet, sheet);
    _variant_t cell1(link.m_range.c_str());
    VARIANT missing = xlcall::Missing();
    LPDISPATCH item = nullptr;
    // Range gets the stored text as Cell1 with Cell2 missing, so the text can hold a single cell
    // or a whole address such as "A1:C5".
    sheet.InvokeHelper(xl::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &item,
                       reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT), static_cast<VARIANT*>(&cell1),
                       &missing);
    range.AttachDispatch(item);
    VARIANT result;
    VariantInit(&result);
    range.InvokeHelper(xl::kSelect, DISPATCH_METHOD, VT_VARIANT, &result,
                       reinterpret_cast<const BYTE*>(VTS_NONE));
    VariantClear(&result);
  }
}

}  // namespace

int StartExcelSession(CSignalDlg* window, const CXlsLinkInfo* link) {
  if (window == nullptr) return 0;
  mdlOutput_prompt(sessiontext::kStartingExcel);
  StartBar bar;
  // The bar shows 60 before Excel is created and 90 after, and it is closed before any workbook
  // opens or any message appears.
  bar.Update(60);
  std::wstring failure;
  try {
    // Excel's version is read as Excel starts: a COM error of that read ends the session here.
    COleException error;
    if (!CreateExcelApplication(*window, &error)) {
      // The bar is closed first so it is gone before the error report and the advisory appear.
      bar.Close();
      error.ReportError();
      mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, kMessageBoxTitle, sessiontext::kExcelStartFailed,
                                MSGBOX_ICON_WARNING);
      ExitEnvironment();
      return 0;
    }
    bar.Update(90);
    xlcall::PutBool(window->m_excel, xl::kVisible, TRUE);
    BringExcelToFront(*window);
    COleDispatchDriver workbooks;
    xlcall::GetObject(window->m_excel, xl::kWorkbooks, workbooks);
    bar.Close();
    // Without a link, or with an empty workbook path, the session gets a new workbook. A failure
    // to open or select the linked workbook is only shown, Excel stays running and the function
    // still returns 1.
    if (link == nullptr || link->m_workbookPath.empty()) {
      AddNewWorkbook(workbooks);
    } else {
      ShownStep(
          [&] {
            if (OpenLinkedWorkbook(*window, workbooks, link->m_workbookPath))
              ActivateSheetAndRange(*window, *link);
          },
          true);
    }
    ReloadExcelAddIns(*window);
    return 1;
  } catch (CException* e) {
    failure = ComErrorText(e);
    e->Delete();
  } catch (const _com_error& e) {
    failure = ComErrorText(e);
  }
  // The window is deleted with the session: nothing of it is touched after this.
  ExitEnvironment();
  ShowMicroStationMessageBox(failure);
  return 0;
}
