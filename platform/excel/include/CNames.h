#pragma once
// Excel's Names.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CNames : public COleDispatchDriver {
 public:
  CNames() = default;
  CNames(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CNames(const CNames& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CNames& operator=(const CNames& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x76, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH Item(VARIANT& Index, VARIANT& IndexLocal, VARIANT& RefersTo) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xaa, DISPATCH_METHOD, VT_DISPATCH, &result,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT VTS_VARIANT), &Index, &IndexLocal,
                 &RefersTo);
    return result;
  }
};
