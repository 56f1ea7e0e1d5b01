#pragma once
// Excel's Areas of a range.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CAreas : public COleDispatchDriver {
 public:
  CAreas() = default;
  CAreas(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CAreas(const CAreas& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CAreas& operator=(const CAreas& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x76, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Item(LONG Index) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xaa, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_I4),
                 Index);
    return result;
  }
};
