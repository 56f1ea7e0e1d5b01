#pragma once
// Office's TextFrame2 of a shape.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CTextFrame2 : public COleDispatchDriver {
 public:
  CTextFrame2() = default;
  CTextFrame2(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CTextFrame2(const CTextFrame2& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CTextFrame2& operator=(const CTextFrame2& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LPDISPATCH get_TextRange() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x7d3, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
