#pragma once
// Office's COMAddIns.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CCOMAddIns : public COleDispatchDriver {
 public:
  CCOMAddIns() = default;
  CCOMAddIns(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CCOMAddIns(const CCOMAddIns& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CCOMAddIns& operator=(const CCOMAddIns& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x1, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH Item(VARIANT* Index) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x0, DISPATCH_METHOD, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_PVARIANT),
                 Index);
    return result;
  }
};
