#pragma once
// Office's COMAddIn.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CCOMAddIn : public COleDispatchDriver {
 public:
  CCOMAddIn() = default;
  CCOMAddIn(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CCOMAddIn(const CCOMAddIn& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CCOMAddIn& operator=(const CCOMAddIn& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LPDISPATCH get_Object() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x7, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  std::wstring get_ProgId() {
    std::wstring result;
    InvokeHelper(0x3, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  BOOL get_Connect() {
    BOOL result = FALSE;
    InvokeHelper(0x6, DISPATCH_PROPERTYGET, VT_BOOL, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
