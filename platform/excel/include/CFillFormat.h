#pragma once
// Office's FillFormat of a shape.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CFillFormat : public COleDispatchDriver {
 public:
  CFillFormat() = default;
  CFillFormat(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CFillFormat(const CFillFormat& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CFillFormat& operator=(const CFillFormat& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  double get_Transparency() {
    double result = 0;
    InvokeHelper(0x6d, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Visible() {
    LONG result = 0;
    InvokeHelper(0x6f, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_ForeColor() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x65, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
