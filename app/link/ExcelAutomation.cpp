/*
 * Drives Excel through late-bound dispatch calls: creating or reusing the session's Excel, cycling
 * its installed add-ins, and reaching the add-in and the ProjectWise component through the Object
 * of Excel's COM add-ins. Raw interface pointers returned here carry a reference the caller must
 * release, while drivers created locally release theirs when they leave scope.
 */
#include "app/link/ExcelAutomation.h"

#include <comdef.h>
#include <windows.h>

#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"

int CreateExcelApplication(COleDispatchDriver& excel, int& excelVersion, COleException* error) {
  // An existing dispatch is kept as it is, and the version is not read again.
  if (excel.m_lpDispatch) return 1;
  if (!excel.CreateDispatch(kExcelProgId, error)) return 0;
  excelVersion = xlcall::MajorVersion(excel);
  return 1;
}

void ReloadExcelAddIns(COleDispatchDriver& excel) {
  try {
    COleDispatchDriver addIns;
    xlcall::GetObject(excel, xl::kAddIns, addIns);
    long count = xlcall::GetLong(addIns, xl::kCount);
    // AddIns are numbered from 1. The first class-library exception ends the walk silently and
    // leaves the remaining add-ins untouched.
    for (long i = 1; i <= count; ++i) {
      COleDispatchDriver addIn;
      xlcall::Item(addIns, i, addIn);
      if (xlcall::GetBool(addIn, xl::kInstalled)) {
        xlcall::PutBool(addIn, xl::kInstalled, FALSE);
        xlcall::PutBool(addIn, xl::kInstalled, TRUE);
      }
    }
  } catch (CException* e) {
    e->Delete();
  }
}

LPDISPATCH GetComAddInObject(COleDispatchDriver& excel, const wchar_t* progId) {
  COleDispatchDriver comAddIns;
  xlcall::GetObject(excel, xl::kComAddIns, comAddIns);
  _variant_t name(progId);
  LPDISPATCH item = nullptr;
  // The ProgID goes in as a VARIANT passed by pointer; the returned COMAddIn is handed to a driver
  // that releases it when the function returns.
  comAddIns.InvokeHelper(xl::kComAddInsItem, DISPATCH_METHOD, VT_DISPATCH, &item,
                         reinterpret_cast<const BYTE*>(VTS_PVARIANT), static_cast<VARIANT*>(&name));
  COleDispatchDriver comAddIn(item);
  LPDISPATCH object = nullptr;
  // The Object comes back with the reference that the caller is given.
  comAddIn.InvokeHelper(xl::kComAddInObject, DISPATCH_PROPERTYGET, VT_DISPATCH, &object,
                        reinterpret_cast<const BYTE*>(VTS_NONE));
  return object;
}

void CXTSAddinDriver::ImportWorksheet(long bSelectedRange) {
  InvokeHelper(xl::kImportWorksheet, DISPATCH_METHOD, VT_EMPTY, nullptr,
               reinterpret_cast<const BYTE*>(VTS_I4), static_cast<LONG>(bSelectedRange));
}

bool IsProjectWiseComponentRegistered() {
  HKEY key = nullptr;
  // Only whether the key opens matters; it is closed at once.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kProjectWiseClassKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

LPDISPATCH GetProjectWiseInterface(COleDispatchDriver& excel) {
  LPDISPATCH object = GetComAddInObject(excel, kProjectWiseAddinProgId);
  if (!object) return nullptr;
  LPDISPATCH component = nullptr;
  // The component holds its own reference from QueryInterface, so the Object's reference is
  // released either way.
  if (FAILED(object->QueryInterface(kProjectWiseInterfaceId, reinterpret_cast<void**>(&component))))
    component = nullptr;
  object->Release();
  return component;
}

long CTessarinePWDriver::OpenDocument(const std::wstring& path, long flag, std::wstring& errorText) {
  BSTR error = nullptr;
  LONG result = 0;
  try {
    InvokeHelper(xl::kOpenProjectWiseDocument, DISPATCH_METHOD, VT_I4, &result,
                 reinterpret_cast<const BYTE*>(VTS_BSTR VTS_I4 VTS_PBSTR), path.c_str(),
                 static_cast<LONG>(flag), &error);
  } catch (...) {
    // An out-parameter filled before the call raised is freed before the exception goes on to the
    // caller.
    SysFreeString(error);
    throw;
  }
  // The length comes from SysStringLen, so the whole BSTR is copied; a null BSTR gives empty text.
  errorText = error ? std::wstring(error, SysStringLen(error)) : std::wstring();
  SysFreeString(error);
  return result;
}

std::wstring CTessarinePWDriver::GetDocumentPath() {
  return xlcall::GetText(*this, xl::kProjectWiseDocumentPath);
}
