/*
 * Reads one conditional-formatting rule: its kind and comparison operator as Excel enumeration
 * values, its two formula strings, the range it covers, whether later rules are skipped once it
 * matches, and dispatch pointers to the interior, borders and font it applies. The pointers from
 * get_Interior and get_Font can be wrapped in CInterior and CFont0, whose getters then read the
 * rule's formatting the same way they read a cell's. Every call goes to Excel; nothing is cached.
 */
#pragma once
// Excel's FormatCondition.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CFormatCondition : public COleDispatchDriver {
 public:
  CFormatCondition() = default;
  CFormatCondition(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CFormatCondition(const CFormatCondition& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CFormatCondition& operator=(const CFormatCondition& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Type() {
    LONG result = 0;
    InvokeHelper(0x6c, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Operator() {
    LONG result = 0;
    InvokeHelper(0x31d, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  std::wstring get_Formula1() {
    std::wstring result;
    InvokeHelper(0x62b, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Formula2 holds the second bound used by between and not-between comparisons.
  std::wstring get_Formula2() {
    std::wstring result;
    InvokeHelper(0x62c, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // The caller owns the returned Range reference and must release it.
  LPDISPATCH get_AppliesTo() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xb34, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Excel's VARIANT_BOOL reply comes back as a BOOL, TRUE for any nonzero value.
  BOOL get_StopIfTrue() {
    BOOL result = FALSE;
    InvokeHelper(0xb36, DISPATCH_PROPERTYGET, VT_BOOL, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Interior() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x81, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Borders() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x1b3, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Font() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x92, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
