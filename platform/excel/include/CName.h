#pragma once
// Excel's Name.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CName : public COleDispatchDriver {
 public:
  CName() = default;
  CName(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CName(const CName& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CName& operator=(const CName& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  std::wstring get_Name() {
    std::wstring result;
    InvokeHelper(0x6e, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_RefersTo() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x3c2, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
