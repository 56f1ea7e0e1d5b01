#pragma once
// Excel's Border.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CBorder : public COleDispatchDriver {
 public:
  CBorder() = default;
  CBorder(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CBorder(const CBorder& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CBorder& operator=(const CBorder& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  VARIANT get_LineStyle() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x77, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Weight() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x78, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Color() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x63, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_ColorIndex() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x61, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
