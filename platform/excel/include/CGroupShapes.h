#pragma once
// Excel's GroupShapes (the members of a group).
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CGroupShapes : public COleDispatchDriver {
 public:
  CGroupShapes() = default;
  CGroupShapes(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CGroupShapes(const CGroupShapes& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CGroupShapes& operator=(const CGroupShapes& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x76, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH Item(VARIANT& Index) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xaa, DISPATCH_METHOD, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Index);
    return result;
  }
};
