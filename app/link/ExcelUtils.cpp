/*
 * Runs process-wide Excel automation around three shared drivers, g_xlApp, g_xlWorkbook and
 * g_xlSheet, plus g_xlVersion. StartExcel or GetActiveExcel first releases all of them and then
 * fills the application. OpenWorkbook, AddWorkbook or GetWorkbookAndSheet fill the workbook and
 * ActivateSheet fills the sheet, so the application must be held before those later steps. Each
 * step returns 1 or 0, runs its dispatch calls inside Guarded, and reports class-library failures
 * in a MicroStation message box; ReleaseExcel drops every reference when a task ends.
 */
#include "app/link/ExcelUtils.h"

#include <comdef.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>

#include <cwchar>
#include <vector>

#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/ExcelLinkTexts.h"
#include "common/NoCase.h"

COleDispatchDriver g_xlApp;
COleDispatchDriver g_xlWorkbook;
COleDispatchDriver g_xlSheet;
int g_xlVersion = 0;

namespace {

std::wstring Format(const wchar_t* format, const std::wstring& text) {
  // The buffer counts the format's own characters, including its "%ls", so the result of a format
  // with one %ls fits; for example, a 10-character name in a 200-character format needs at most
  // 208 of the 211 slots.
  std::vector<wchar_t> buffer(text.size() + std::wcslen(format) + 1);
  std::swprintf(buffer.data(), buffer.size(), format, text.c_str());
  return buffer.data();
}

void ShowInformation(const std::wstring& text) {
  mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, text.c_str(), MSGBOX_ICON_INFORMATION);
}

// The file name with its extension, at most 259 characters.
std::wstring FileNameOf(const std::wstring& path) {
  // Both backslash and slash count as separators, and a path with neither is taken whole as the
  // name.
  size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  return name.substr(0, MAX_PATH - 1);
}

// The code a class-library exception stands for. A dispatch exception carries the code Excel
// raised; COleException::Process is only sure to read the code of an OLE exception.
SCODE ErrorCodeOf(CException* e) {
  if (const auto* dispatch = dynamic_cast<const COleDispatchException*>(e)) return dispatch->m_scError;
  return COleException::Process(e);
}

// Runs an operation of the utilities: a COM error of the compiler's support ends it silently; an
// OLE or dispatch exception of the class library is reported by its code. Both give 0.
template <class Operation>
int Guarded(Operation operation) {
  try {
    return operation();
  } catch (const _com_error&) {
    return 0;
  } catch (CException* e) {
    // The code is read before Delete, since the exception must not be touched afterwards.
    SCODE code = ErrorCodeOf(e);
    e->Delete();
    ReportOleError(code);
    return 0;
  }
}

}  // namespace

void ReportOleError(SCODE code) {
  wchar_t text[1024] = {};
  // The system's text for the code is looked up first; the buffer is zeroed so that a failed
  // lookup leaves no stray text.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text,
                                1024, nullptr);
  // When the system knows no text for the code, the message gives this source's name, the line and
  // the code in hex.
  if (length == 0)
    std::swprintf(text, 1024, xltext::kOleExceptionCaught, L"excelutils", __LINE__,
                  static_cast<unsigned>(code));
  ShowInformation(text);
}

void ReleaseExcel() {
  // Releasing an empty driver does nothing, so this may run at any time; the version goes back to
  // 0 together with the application.
  g_xlSheet.ReleaseDispatch();
  g_xlWorkbook.ReleaseDispatch();
  g_xlApp.ReleaseDispatch();
  g_xlVersion = 0;
}

int StartExcel(BOOL show) {
  // Whatever was held before is dropped, so a failed start leaves nothing held.
  ReleaseExcel();
  COleException error;
  if (!g_xlApp.CreateDispatch(kExcelProgId, &error)) {
    ReportOleError(error.m_sc);
    return 0;
  }
  return Guarded([&] {
    g_xlVersion = xlcall::MajorVersion(g_xlApp);
    // Without show, or when Excel is already visible, nothing more is done.
    if (!show || xlcall::GetBool(g_xlApp, xl::kVisible)) return 1;
    xlcall::PutBool(g_xlApp, xl::kVisible, TRUE);
    // The window handle is read only from version 12 on; a failure to read it is shown, but the
    // start still succeeds.
    if (g_xlVersion >= 12) {
      try {
        long hwnd = xlcall::GetLong(g_xlApp, xl::kHwnd);
        if (hwnd > 0) SetForegroundWindow(reinterpret_cast<HWND>(static_cast<LONG_PTR>(hwnd)));
      } catch (CException* e) {
        ShowInformation(_com_error(ErrorCodeOf(e)).ErrorMessage());
        e->Delete();
      }
    }
    return 1;
  });
}

int GetActiveExcel(BOOL show, const wchar_t* path, long updateLinks, BOOL readOnly) {
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(kExcelProgId, &clsid);
  // The release comes after the class lookup and before the running Excel is sought, so even a
  // failure leaves no earlier objects held.
  ReleaseExcel();
  IUnknown* running = nullptr;
  // GetActiveObject finds an Excel registered in the running object table; with none running the
  // result is 0.
  if (FAILED(hr) || FAILED(GetActiveObject(clsid, nullptr, &running)) || !running) return 0;
  IDispatch* application = nullptr;
  hr = running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&application));
  // The IUnknown is released once the IDispatch is obtained, and g_xlApp takes over the
  // IDispatch's reference.
  running->Release();
  if (FAILED(hr) || !application) return 0;
  g_xlApp.AttachDispatch(application);
  return Guarded([&] {
    if (show && !xlcall::GetBool(g_xlApp, xl::kVisible)) xlcall::PutBool(g_xlApp, xl::kVisible, TRUE);
    g_xlVersion = xlcall::MajorVersion(g_xlApp);
    // With a path, the opened or reused workbook's active sheet becomes g_xlSheet.
    if (path && *path) {
      // A workbook that could not be opened is a failure of the whole call.
      if (!OpenWorkbook(path, updateLinks, readOnly)) return 0;
      xlcall::GetObject(g_xlWorkbook, xl::kActiveSheet, g_xlSheet);
      return 1;
    }
    // Without a path, the active workbook and its sheet are taken only when a workbook is open;
    // with none open the call still succeeds and both stay empty.
    COleDispatchDriver workbooks;
    xlcall::GetObject(g_xlApp, xl::kWorkbooks, workbooks);
    if (xlcall::GetLong(workbooks, xl::kCount) > 0) {
      xlcall::GetObject(g_xlApp, xl::kActiveWorkbook, g_xlWorkbook);
      xlcall::GetObject(g_xlWorkbook, xl::kActiveSheet, g_xlSheet);
    }
    return 1;
  });
}

int OpenWorkbook(const wchar_t* path, long updateLinks, BOOL readOnly) {
  if (!path || !*path) return 0;
  return Guarded([&] {
    const std::wstring fullPath = path;
    const std::wstring fileName = FileNameOf(fullPath);
    COleDispatchDriver workbooks;
    xlcall::GetObject(g_xlApp, xl::kWorkbooks, workbooks);
    long count = xlcall::GetLong(workbooks, xl::kCount);
    for (long i = 1; i <= count; ++i) {
      COleDispatchDriver workbook;
      xlcall::Item(workbooks, i, workbook);
      // The full name is compared first, so the same file is reused; only a different file with
      // the same name is refused, as Excel cannot hold two workbooks of one name.
      if (EqualsNoCase(xlcall::GetText(workbook, xl::kFullName), fullPath)) {
        // The reused workbook becomes the active one, as opening it would make it, so the sheet
        // and range steps that follow work in it.
        xlcall::Call(workbook, xl::kActivate);
        g_xlWorkbook.AttachDispatch(workbook.DetachDispatch());
        return 1;
      }
      if (EqualsNoCase(xlcall::GetText(workbook, xl::kName), fileName)) {
        ShowInformation(Format(xltext::kSameNameOpen, fileName));
        return 0;
      }
    }
    // UpdateLinks and ReadOnly fill the second and third slots of Workbooks.Open, and the
    // remaining ten are omitted with the Missing variant.
    VARIANT links, readOnlyArg, missing = xlcall::Missing();
    VariantInit(&links);
    links.vt = VT_I4;
    links.lVal = updateLinks;
    VariantInit(&readOnlyArg);
    readOnlyArg.vt = VT_BOOL;
    readOnlyArg.boolVal = readOnly ? VARIANT_TRUE : VARIANT_FALSE;
    LPDISPATCH opened = nullptr;
    const BYTE* types = reinterpret_cast<const BYTE*>(
        VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
            VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT);
    workbooks.InvokeHelper(xl::kOpen, DISPATCH_METHOD, VT_DISPATCH, &opened, types, path, &links,
                           &readOnlyArg, &missing, &missing, &missing, &missing, &missing, &missing, &missing,
                           &missing, &missing, &missing);
    g_xlWorkbook.AttachDispatch(opened);
    return 1;
  });
}

int AddWorkbook() {
  return Guarded([&] {
    COleDispatchDriver workbooks;
    xlcall::GetObject(g_xlApp, xl::kWorkbooks, workbooks);
    VARIANT missing = xlcall::Missing();
    LPDISPATCH added = nullptr;
    // Add with its template omitted makes a new workbook, which is kept as g_xlWorkbook.
    workbooks.InvokeHelper(xl::kAdd, DISPATCH_METHOD, VT_DISPATCH, &added,
                           reinterpret_cast<const BYTE*>(VTS_VARIANT), &missing);
    g_xlWorkbook.AttachDispatch(added);
    return 1;
  });
}

int GetWorkbookAndSheet() {
  if (!g_xlApp.m_lpDispatch) {
    ShowInformation(xltext::kNoExcelInstance);
    return 0;
  }
  return Guarded([&] {
    COleDispatchDriver workbooks;
    xlcall::GetObject(g_xlApp, xl::kWorkbooks, workbooks);
    // With no workbook open, one is added, and its returned reference is released at once; the new
    // workbook is then the active one read below.
    if (xlcall::GetLong(workbooks, xl::kCount) < 1) {
      VARIANT missing = xlcall::Missing();
      LPDISPATCH added = nullptr;
      workbooks.InvokeHelper(xl::kAdd, DISPATCH_METHOD, VT_DISPATCH, &added,
                             reinterpret_cast<const BYTE*>(VTS_VARIANT), &missing);
      COleDispatchDriver release(added);
    }
    // A workbook already held is kept, and only its active sheet is read again.
    if (!g_xlWorkbook.m_lpDispatch) xlcall::GetObject(g_xlApp, xl::kActiveWorkbook, g_xlWorkbook);
    xlcall::GetObject(g_xlWorkbook, xl::kActiveSheet, g_xlSheet);
    return 1;
  });
}

int ActivateSheet(const wchar_t* name) {
  if (!name || !*name) return 0;
  return Guarded([&] {
    COleDispatchDriver workbook, worksheets;
    // The sheet is sought in Excel's active workbook, which after OpenWorkbook is the one just
    // opened or reused.
    xlcall::GetObject(g_xlApp, xl::kActiveWorkbook, workbook);
    xlcall::GetObject(workbook, xl::kWorksheets, worksheets);
    long count = xlcall::GetLong(worksheets, xl::kCount);
    for (long i = 1; i <= count; ++i) {
      COleDispatchDriver sheet;
      xlcall::Item(worksheets, i, sheet);
      if (!EqualsNoCase(xlcall::GetText(sheet, xl::kName), name)) continue;
      g_xlSheet.AttachDispatch(sheet.DetachDispatch());
      // The found sheet is made visible before it is activated. A name found nowhere gives 0 and
      // leaves g_xlSheet as it was.
      xlcall::PutLong(g_xlSheet, xl::kVisible, 1);
      xlcall::Call(g_xlSheet, xl::kActivate);
      return 1;
    }
    return 0;
  });
}

int OpenAndSelectRange(const wchar_t* path, const wchar_t* sheet, const wchar_t* range, long updateLinks,
                       BOOL readOnly) {
  if (!path || !*path) return 0;
  if (!OpenWorkbook(path, updateLinks, readOnly)) return 0;
  // Each stage needs the one before it; an empty sheet or range ends with success after the stages
  // done so far.
  if (!sheet || !*sheet) return 1;
  if (!ActivateSheet(sheet)) return 0;
  if (!range || !*range) return 1;
  return Guarded([&] {
    _variant_t cell1(range);
    VARIANT missing = xlcall::Missing();
    LPDISPATCH found = nullptr;
    // Range takes the address as its first cell with the second omitted; the range it returns is
    // then selected, and Select's return value is cleared.
    g_xlSheet.InvokeHelper(xl::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &found,
                           reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT),
                           static_cast<VARIANT*>(&cell1), &missing);
    COleDispatchDriver selection(found);
    VARIANT result;
    VariantInit(&result);
    selection.InvokeHelper(xl::kSelect, DISPATCH_METHOD, VT_VARIANT, &result,
                           reinterpret_cast<const BYTE*>(VTS_NONE));
    VariantClear(&result);
    return 1;
  });
}

int GetBuiltinProperty(COleDispatchDriver& workbook, const wchar_t* name, VARIANT* value) {
  try {
    COleDispatchDriver properties;
    xlcall::GetObject(workbook, xl::kBuiltinDocumentProperties, properties);
    _variant_t index(name);
    // The output is cleared first, so the caller's variant holds nothing earlier, and the caller
    // clears what is returned in it.
    VariantClear(value);
    properties.InvokeHelper(xl::kDocumentPropertyItem, DISPATCH_PROPERTYGET, VT_VARIANT, value,
                            reinterpret_cast<const BYTE*>(VTS_VARIANT), static_cast<VARIANT*>(&index));
    // A result that is not an object gives 0 without a report, as any error here does.
    if (value->vt != VT_DISPATCH || !value->pdispVal) return 0;
    COleDispatchDriver property(value->pdispVal);  // takes over the variant's reference
    // The variant is emptied without a release, since the driver now owns that reference and the
    // Value read below reuses the variant.
    value->vt = VT_EMPTY;
    property.InvokeHelper(xl::kDocumentPropertyValue, DISPATCH_PROPERTYGET, VT_VARIANT, value,
                          reinterpret_cast<const BYTE*>(VTS_NONE));
    return 1;
  } catch (const _com_error&) {
    return 0;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

std::wstring GetExcelVersionText() {
  bool startedHere = false;
  // A running Excel is used without being shown and stays attached to g_xlApp afterwards;
  // otherwise a hidden one is started and quit once its version is read.
  if (!GetActiveExcel(FALSE, nullptr, 1, FALSE)) {
    if (!StartExcel(FALSE)) return L"";
    startedHere = true;
  }
  std::wstring version;
  try {
    version = xlcall::GetText(g_xlApp, xl::kVersion);
    if (startedHere) xlcall::Call(g_xlApp, xl::kQuit);
  } catch (CException* e) {
    e->Delete();
  }
  // Only an Excel started here is released; when no Excel can be had at all, the text is empty.
  if (startedHere) ReleaseExcel();
  return version;
}
