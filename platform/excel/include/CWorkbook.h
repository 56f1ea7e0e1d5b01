/*
 * Reads an open Excel workbook's identity and contents, and saves, closes or activates it, through
 * IDispatch. Name, Path and FullName come back as strings. Worksheets, Sheets, ActiveSheet and
 * Names return dispatch pointers for CWorksheets, CWorksheet and CNames to wrap, and from a sheet
 * a caller goes on to its ranges and shapes.
 */
#pragma once
// Excel's Workbook.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CWorkbook : public COleDispatchDriver {
 public:
  CWorkbook() = default;
  CWorkbook(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CWorkbook(const CWorkbook& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CWorkbook& operator=(const CWorkbook& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  std::wstring get_Name() {
    std::wstring result;
    InvokeHelper(0x6e, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Path is the folder without the file name and is empty for a workbook never saved; FullName
  // joins folder and name.
  std::wstring get_Path() {
    std::wstring result;
    InvokeHelper(0x123, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  std::wstring get_FullName() {
    std::wstring result;
    InvokeHelper(0x121, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Worksheets() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x1ee, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Sheets also holds chart sheets, so its items and the active sheet are not always worksheets,
  // while Worksheets holds worksheets only.
  LPDISPATCH get_Sheets() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x1e5, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_ActiveSheet() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x133, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Names() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x1ba, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_BuiltinDocumentProperties() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x498, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // An Index from 1 to 56 picks one palette colour as an RGB long; an omitted Index gives the
  // whole palette as an array.
  VARIANT get_Colors(VARIANT& Index) {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x11e, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Index);
    return result;
  }
  void Save() {
    InvokeHelper(0x11b, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
  }
  // Afterwards the dispatch pointer refers to a workbook Excel no longer has open, so no further
  // member may be called through this wrapper. SaveChanges false drops unsaved edits without
  // asking.
  void Close(VARIANT& SaveChanges, VARIANT& Filename, VARIANT& RouteWorkbook) {
    InvokeHelper(0x115, DISPATCH_METHOD, VT_EMPTY, nullptr,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT VTS_VARIANT), &SaveChanges, &Filename,
                 &RouteWorkbook);
  }
  void Activate() {
    InvokeHelper(0x130, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
  }
};
