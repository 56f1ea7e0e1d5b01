#pragma once
// Excel's Window (named as the class wizard names it, apart from the class library's window class).
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CWindow0 : public COleDispatchDriver {
 public:
  CWindow0() = default;
  CWindow0(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CWindow0(const CWindow0& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CWindow0& operator=(const CWindow0& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  VARIANT get_Zoom() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x297, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  void put_Zoom(VARIANT& newValue) {
    InvokeHelper(0x297, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &newValue);
  }
};
