#pragma once
// Office's Font2.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CFont2 : public COleDispatchDriver {
 public:
  CFont2() = default;
  CFont2(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CFont2(const CFont2& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CFont2& operator=(const CFont2& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Bold() {
    LONG result = 0;
    InvokeHelper(0x1, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  std::wstring get_Name() {
    std::wstring result;
    InvokeHelper(0x2, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_UnderlineStyle() {
    LONG result = 0;
    InvokeHelper(0x3, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  double get_Size() {
    double result = 0;
    InvokeHelper(0x4, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
