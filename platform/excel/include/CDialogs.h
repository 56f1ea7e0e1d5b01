#pragma once
// Excel's Dialogs.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CDialogs : public COleDispatchDriver {
 public:
  CDialogs() = default;
  CDialogs(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CDialogs(const CDialogs& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CDialogs& operator=(const CDialogs& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LPDISPATCH get_Item(VARIANT& Index) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xaa, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Index);
    return result;
  }
};
