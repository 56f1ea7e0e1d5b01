#pragma once
// Excel's Characters.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CCharacters : public COleDispatchDriver {
 public:
  CCharacters() = default;
  CCharacters(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CCharacters(const CCharacters& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CCharacters& operator=(const CCharacters& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x76, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Font() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x92, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  std::wstring get_Text() {
    std::wstring result;
    InvokeHelper(0x8a, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
