#pragma once
// Excel's TextFrame of a shape.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CTextFrame : public COleDispatchDriver {
 public:
  CTextFrame() = default;
  CTextFrame(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CTextFrame(const CTextFrame& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CTextFrame& operator=(const CTextFrame& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LPDISPATCH Characters(VARIANT& Start, VARIANT& Length) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x25b, DISPATCH_METHOD, VT_DISPATCH, &result,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT), &Start, &Length);
    return result;
  }
  LONG get_HorizontalAlignment() {
    LONG result = 0;
    InvokeHelper(0x88, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_VerticalAlignment() {
    LONG result = 0;
    InvokeHelper(0x89, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
