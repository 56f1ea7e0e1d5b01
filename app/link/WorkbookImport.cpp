/*
 * Drives Excel through COleDispatchDriver for the steps that an update and a range import share:
 * choosing the path to open, opening the workbook, activating the sheet, selecting the range,
 * running the add-in's ImportWorksheet and reading the save time. The caller keeps the Excel and
 * workbook drivers across these calls, and opens the workbook before taking the active workbook so
 * that the opened one is the active one. GoToLinkedSource, RunAddinImport and CloseWorkbookUnsaved
 * catch their own exceptions and report failures, while the smaller helpers let InvokeHelper's
 * exceptions through.
 */
#include "app/link/WorkbookImport.h"

#include <comdef.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/link/CSignalDlg.h"
#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/ExcelUtils.h"
#include "app/link/LinkPaths.h"
#include "app/link/ProjectWiseLink.h"
#include "app/session/UserMessages.h"
#include "common/TransferProtocol.h"

namespace {

bool IsUnresolvedPath(const std::wstring& storedPath) {
  return storedPath.find(L'*') != std::wstring::npos || storedPath.find(L"https://") != std::wstring::npos;
}

// Property Item(text) of a collection.
void ItemByText(COleDispatchDriver& collection, DISPID id, const std::wstring& text,
                COleDispatchDriver& into) {
  _variant_t name(text.c_str());
  VARIANT missing = xlcall::Missing();
  LPDISPATCH item = nullptr;
  // Range takes two arguments, so the second is passed as missing; Item takes only the name.
  if (id == xl::kRange)
    collection.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &item,
                            reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT),
                            static_cast<VARIANT*>(&name), &missing);
  else
    collection.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &item,
                            reinterpret_cast<const BYTE*>(VTS_VARIANT), static_cast<VARIANT*>(&name));
  // When InvokeHelper raises, `into` is left untouched; otherwise `into` owns the returned
  // reference.
  into.AttachDispatch(item);
}

// E_FAIL (-2147467259 as a signed code) prints as "80004005"; 16 units hold the eight digits of
// any code.
std::wstring Hexadecimal(SCODE code) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

std::wstring WorkbookPathToOpen(const std::wstring& storedPath) {
  if (IsUnresolvedPath(storedPath)) return storedPath;
  const std::wstring path = ResolveLinkedWorkbookPath(storedPath);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A missing file or a folder gives the empty path, which the update reports as not found.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {};
  return path;
}

bool OpenLinkedWorkbookForImport(COleDispatchDriver& excel, const std::wstring& path,
                                 const std::wstring& storedPath) {
  // This succeeds only when the ProjectWise open returns exactly 1.
  if (storedPath.find(L'*') != std::wstring::npos)
    return OpenWorkbookOnProjectWise(excel, storedPath, 2) == 1;
  COleDispatchDriver workbooks;
  xlcall::GetObject(excel, xl::kWorkbooks, workbooks);
  return xlcall::OpenWorkbook(workbooks, path);
}

void GetActiveWorkbook(COleDispatchDriver& excel, COleDispatchDriver& into) {
  xlcall::GetObject(excel, xl::kActiveWorkbook, into);
}

void CloseWorkbookUnsaved(COleDispatchDriver& workbook) {
  // An unattached driver is skipped, so cleanup paths can call this whether or not the workbook
  // was obtained.
  if (workbook.m_lpDispatch == nullptr) return;
  VARIANT save, missing = xlcall::Missing(), route;
  VariantInit(&save);
  save.vt = VT_BOOL;
  save.boolVal = VARIANT_FALSE;
  // Workbook.Close takes SaveChanges, Filename and RouteWorkbook: here nothing is saved, nothing
  // is routed and the filename is left missing.
  route = save;
  // Every exception is swallowed, so a failure while closing cannot hide the failure being
  // reported.
  try {
    workbook.InvokeHelper(xl::kClose, DISPATCH_METHOD, VT_EMPTY, nullptr,
                          reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT VTS_VARIANT), &save, &missing,
                          &route);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
}

void ActivateLinkedSheet(COleDispatchDriver& workbook, const std::wstring& sheet) {
  COleDispatchDriver sheets, item;
  xlcall::GetObject(workbook, xl::kSheets, sheets);
  ItemByText(sheets, xl::kItem, sheet, item);
  xlcall::Call(item, xl::kActivate);
}

void SelectLinkedRange(COleDispatchDriver& excel, const std::wstring& range) {
  COleDispatchDriver sheet, item;
  xlcall::GetObject(excel, xl::kActiveSheet, sheet);
  ItemByText(sheet, xl::kRange, range, item);
  // The value Select returns is cleared, so nothing it holds is leaked.
  VARIANT result;
  VariantInit(&result);
  item.InvokeHelper(xl::kSelect, DISPATCH_METHOD, VT_VARIANT, &result,
                    reinterpret_cast<const BYTE*>(VTS_NONE));
  VariantClear(&result);
}

bool GoToLinkedSource(COleDispatchDriver& excel, COleDispatchDriver& workbook, const CXlsLinkInfo& link,
                      const std::wstring& path, const std::wstring& announcement, bool closeOnFailure) {
  // Separate try blocks tell a missing sheet apart from a missing range in the message.
  try {
    if (!link.m_worksheet.empty()) {
      ActivateLinkedSheet(workbook, link.m_worksheet);
      ShowMessageLine(announcement);
    }
  } catch (CException* e) {
    e->Delete();
    // When closeOnFailure is false, the workbook stays open for the caller to deal with.
    if (closeOnFailure) CloseWorkbookUnsaved(workbook);
    mdlOutput_printf(MSG_ERROR, L"Unable to update. Cannot find %ls[%ls].\n", path.c_str(),
                     link.m_worksheet.c_str());
    return false;
  }
  try {
    if (!link.m_range.empty()) SelectLinkedRange(excel, link.m_range);
  } catch (CException* e) {
    e->Delete();
    if (closeOnFailure) CloseWorkbookUnsaved(workbook);
    mdlOutput_printf(MSG_ERROR, L"Unable to update %ls[%ls]: %ls.", path.c_str(), link.m_worksheet.c_str(),
                     link.m_range.c_str());
    return false;
  }
  return true;
}

bool RunAddinImport(COleDispatchDriver& excel, CSignalDlg& window, const CXlsLinkInfo& link,
                    const ImportFailureTexts& texts) {
  // The message name uses the stored path and sheet, not the path actually opened.
  const std::wstring name = link.m_workbookPath + L"[" + link.m_worksheet + L"]";
  LPDISPATCH object = nullptr;
  try {
    object = GetComAddInObject(excel, kTessarineAddinProgId);
  } catch (CException* e) {
    e->Delete();
    mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, texts.addinMissing, MSGBOX_ICON_INFORMATION);
    return false;
  } catch (const _com_error&) {
    mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, texts.addinMissing, MSGBOX_ICON_INFORMATION);
    return false;
  }
  // The add-in was found but returned no object; this case is printed rather than shown in a box.
  if (object == nullptr) {
    mdlOutput_printf(MSG_MESSAGE, L"Cannot initialize TessarineMSCE object in Excel. %ls.", name.c_str());
    return false;
  }
  CXTSAddinDriver addin(object);
  // Only the end of a complete transfer seen during this call makes an import: a worker that
  // failed, or an Excel that went, sends none, and what arrived is not a whole table.
  window.m_endFlags = 0;
  // This text is kept when the call returns without a complete end or raises something not
  // recognised.
  std::wstring failure = L"Cannot import " + name + L". Unknown Error.";
  const auto comFailure = [&](SCODE code) {
    return L"Cannot import " + name + L". " +
           (texts.hexadecimalCode ? Hexadecimal(code) : std::to_wstring(static_cast<long>(code))) + L".";
  };
  try {
    // Passes 1 when the link names a range, else 0.
    addin.ImportWorksheet(link.m_range.empty() ? 0 : 1);
    if (window.m_endFlags == IMPORT_END_COMPLETE) return true;
  } catch (COleDispatchException* e) {
    if (texts.reportDispatchError) {
      e->ReportError();
      e->Delete();
      return false;
    }
    // A dispatch exception's code is always shown in hexadecimal here, whatever hexadecimalCode
    // says.
    failure = L"Cannot import " + name + L": " + Hexadecimal(e->m_scError);
    e->Delete();
  } catch (CException* e) {
    // COleException::Process yields the SCODE of any class library exception.
    failure = comFailure(COleException::Process(e));
    e->Delete();
  } catch (const _com_error& e) {
    failure = comFailure(e.Error());
  } catch (...) {
  }
  mdlOutput_printf(MSG_ERROR, L"%ls", failure.c_str());
  return false;
}

void TakeWorkbookSaveTime(COleDispatchDriver& workbook, CXlsLinkInfo& link) {
  VARIANT value;
  VariantInit(&value);
  // Only a date value is taken; any other type, or a failed read, falls back to the present time.
  if (GetBuiltinProperty(workbook, L"Last Save Time", &value) && value.vt == VT_DATE) {
    link.m_lastSaveTime = COleDateTime(value.date);
    link.m_lastSaveTime.SetStatus(COleDateTime::valid);
  } else {
    link.m_lastSaveTime = COleDateTime::GetCurrentTime();
  }
  // Cleared on both paths, so a value of another type is released.
  VariantClear(&value);
}
