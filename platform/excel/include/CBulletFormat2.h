/*
 * Reads how a paragraph's bullet is set up in Office text: its kind, numbering style, number and
 * character as plain LONG values, and its font as a dispatch pointer the caller owns and can wrap
 * in CFont2. Every getter is a read-only property get, and nothing is cached, so each call asks
 * Excel again.
 */
#pragma once
// Office's BulletFormat2.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CBulletFormat2 : public COleDispatchDriver {
 public:
  CBulletFormat2() = default;
  CBulletFormat2(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CBulletFormat2(const CBulletFormat2& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CBulletFormat2& operator=(const CBulletFormat2& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  // Type and Style come back as Office enumeration values carried in a LONG.
  LONG get_Type() {
    LONG result = 0;
    InvokeHelper(0x8, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Style() {
    LONG result = 0;
    InvokeHelper(0x9, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Number() {
    LONG result = 0;
    InvokeHelper(0xa, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Character() {
    LONG result = 0;
    InvokeHelper(0xb, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Font() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xc, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
