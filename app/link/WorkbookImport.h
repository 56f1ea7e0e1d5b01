#pragma once
// The steps the update and the import of a stored range share: open the linked workbook in the
// session's Excel, go to its sheet and range, run the add-in's import and take the workbook's save
// time. Each raises the class library's OLE exceptions as InvokeHelper does, unless it says
// otherwise.

#include <afxdisp.h>

#include <string>

#include "app/model/table/XlsLinkInfo.h"

class CSignalDlg;

// The workbook path to open: a ProjectWise path (holding "*") or a web address as stored, any
// other path resolved against the design file. Empty when the resolved file does not exist.
std::wstring WorkbookPathToOpen(const std::wstring& storedPath);

// Opens the workbook as Excel's active workbook: Workbooks.Open with UpdateLinks 3, or through
// the ProjectWise component for a path holding "*". False when it cannot be opened.
bool OpenLinkedWorkbookForImport(COleDispatchDriver& excel, const std::wstring& path,
                                 const std::wstring& storedPath);

// Excel's active workbook, attached to `into`.
void GetActiveWorkbook(COleDispatchDriver& excel, COleDispatchDriver& into);

// Closes the workbook without saving it; never raises.
void CloseWorkbookUnsaved(COleDispatchDriver& workbook);

// Activates the named sheet of the workbook.
void ActivateLinkedSheet(COleDispatchDriver& workbook, const std::wstring& sheet);
// Selects the range on Excel's active sheet.
void SelectLinkedRange(COleDispatchDriver& excel, const std::wstring& range);

// Goes to the link's sheet, showing `announcement` on the message line once it is active, and
// selects the link's range; an empty sheet or range is left as Excel has it. When either cannot be
// found, closes the workbook (when `closeOnFailure`), shows which with the opened path and the
// sheet, and returns false. Never raises.
bool GoToLinkedSource(COleDispatchDriver& excel, COleDispatchDriver& workbook, const CXlsLinkInfo& link,
                      const std::wstring& path, const std::wstring& announcement, bool closeOnFailure);

// The messages one flow shows when the add-in's import fails.
struct ImportFailureTexts {
  const wchar_t* addinMissing;  // message box when Excel lists no such add-in
  bool hexadecimalCode;         // the code of a COM error in hexadecimal ("%X") or decimal
  bool reportDispatchError;     // a dispatch exception shown by the class library's report
};

// Runs the add-in's ImportWorksheet while the session window fills its target table. True only
// when the window saw the end of a complete transfer during the call; every failure is shown to
// the user with the stored path and worksheet of the link.
bool RunAddinImport(COleDispatchDriver& excel, CSignalDlg& window, const CXlsLinkInfo& link,
                    const ImportFailureTexts& texts);

// The workbook's "Last Save Time" as the link's save time; the present time when Excel has none.
void TakeWorkbookSaveTime(COleDispatchDriver& workbook, CXlsLinkInfo& link);

// Runs a step of an update or an import and says whether it ran through. A dispatch exception it
// raised is shown by the class library's own report; any other failure is dropped silently, as the
// flows' callers go on with the next table.
template <class Step>
bool RunReportingDispatchErrors(Step&& step) {
  try {
    step();
    return true;
  } catch (COleDispatchException* e) {
    e->ReportError();
    e->Delete();
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return false;
}
