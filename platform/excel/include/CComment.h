#pragma once
// Excel's Comment.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CComment : public COleDispatchDriver {
 public:
  CComment() = default;
  CComment(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CComment(const CComment& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CComment& operator=(const CComment& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  std::wstring Text(VARIANT& Text, VARIANT& Start, VARIANT& Overwrite) {
    std::wstring result;
    InvokeHelper(0x8a, DISPATCH_METHOD, VT_BSTR, &result,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT VTS_VARIANT), &Text, &Start,
                 &Overwrite);
    return result;
  }
  std::wstring get_Author() {
    std::wstring result;
    InvokeHelper(0x23e, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
