#pragma once
// Office's Adjustments of a shape.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CAdjustments : public COleDispatchDriver {
 public:
  CAdjustments() = default;
  CAdjustments(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CAdjustments(const CAdjustments& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CAdjustments& operator=(const CAdjustments& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x2, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  double get_Item(LONG Index) {
    double result = 0;
    InvokeHelper(0x0, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_I4), Index);
    return result;
  }
};
