#pragma once
// Office's ParagraphFormat2.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CParagraphFormat2 : public COleDispatchDriver {
 public:
  CParagraphFormat2() = default;
  CParagraphFormat2(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CParagraphFormat2(const CParagraphFormat2& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CParagraphFormat2& operator=(const CParagraphFormat2& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_IndentLevel() {
    LONG result = 0;
    InvokeHelper(0x6, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Bullet() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x7, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
