#pragma once
// Excel's PageSetup.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CPageSetup : public COleDispatchDriver {
 public:
  CPageSetup() = default;
  CPageSetup(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CPageSetup(const CPageSetup& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CPageSetup& operator=(const CPageSetup& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  std::wstring get_PrintArea() {
    std::wstring result;
    InvokeHelper(0x3fb, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  BOOL get_PrintGridlines() {
    BOOL result = FALSE;
    InvokeHelper(0x3ec, DISPATCH_PROPERTYGET, VT_BOOL, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
