/*
 * Drives a running Excel instance through its automation interface: it reads the active workbook,
 * sheet, window, cell and selection, reaches the collections of workbooks, add-ins and built-in
 * dialogs, reads and sets the Visible, Interactive and DisplayAlerts switches, evaluates an
 * expression and quits. Its only state is the interface pointer held by the base class, so the
 * wrapper must be attached to Excel's application object before any call. Each getter that returns
 * LPDISPATCH hands the caller a reference it owns, which it must release, for instance by passing
 * it to another wrapper's constructor. A failed call surfaces as an MFC exception thrown by
 * InvokeHelper, not as a return code.
 */
#pragma once
// Excel's Application.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CApplication : public COleDispatchDriver {
 public:
  CApplication() = default;
  // Takes over pDispatch without adding a reference; the base class's default auto-release frees
  // it when the wrapper is destroyed, so the caller must not release it too.
  CApplication(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  // The copy points at the same Excel object but holds its own reference, so either copy can be
  // destroyed first.
  CApplication(const CApplication& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CApplication& operator=(const CApplication& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LPDISPATCH get_ActiveSheet() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x133, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_ActiveWorkbook() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x134, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_ActiveWindow() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x2f7, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_ActiveCell() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x131, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Selection() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x93, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Workbooks() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x23c, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_AddIns() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x225, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_COMAddIns() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x704, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Dialogs() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x2f9, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  std::wstring get_Version() {
    std::wstring result;
    InvokeHelper(0x188, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Hwnd() {
    LONG result = 0;
    InvokeHelper(0x79e, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  BOOL get_Visible() {
    BOOL result = FALSE;
    InvokeHelper(0x22e, DISPATCH_PROPERTYGET, VT_BOOL, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Uses the same dispatch id as get_Visible; DISPATCH_PROPERTYPUT selects the setter, and
  // InvokeHelper turns the BOOL into a VARIANT_BOOL.
  void put_Visible(BOOL newValue) {
    InvokeHelper(0x22e, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BOOL),
                 newValue);
  }
  BOOL get_Interactive() {
    BOOL result = FALSE;
    InvokeHelper(0x169, DISPATCH_PROPERTYGET, VT_BOOL, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // While Interactive is FALSE, Excel ignores keyboard and mouse input, so it has to be set back
  // to TRUE afterwards, including when an exception leaves the caller early.
  void put_Interactive(BOOL newValue) {
    InvokeHelper(0x169, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BOOL),
                 newValue);
  }
  BOOL get_DisplayAlerts() {
    BOOL result = FALSE;
    InvokeHelper(0x157, DISPATCH_PROPERTYGET, VT_BOOL, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // With DisplayAlerts FALSE, Excel takes the default answer to its prompts instead of showing
  // them.
  void put_DisplayAlerts(BOOL newValue) {
    InvokeHelper(0x157, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BOOL),
                 newValue);
  }
  // Name is passed by pointer. The returned VARIANT belongs to the caller, who must call
  // VariantClear on it because it can hold a string, an array or a dispatch pointer. For example,
  // evaluating "1+2" yields the number 3.
  VARIANT Evaluate(VARIANT& Name) {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x1, DISPATCH_METHOD, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Name);
    return result;
  }
  // After Quit, the wrapper still holds its interface pointer until it is released or destroyed.
  void Quit() {
    InvokeHelper(0x12e, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
  }
};
