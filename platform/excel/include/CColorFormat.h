#pragma once
// Office's ColorFormat.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CColorFormat : public COleDispatchDriver {
 public:
  CColorFormat() = default;
  CColorFormat(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CColorFormat(const CColorFormat& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CColorFormat& operator=(const CColorFormat& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_RGB() {
    LONG result = 0;
    InvokeHelper(0x0, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
