/*
 * Reads how a cell range or formatting rule is filled: its palette index, its RGB color, and a
 * pattern with its own index and color. Each getter returns a VARIANT owned by the caller, because
 * a range whose cells differ reads as Null instead of a number.
 */
#pragma once
// Excel's Interior.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CInterior : public COleDispatchDriver {
 public:
  CInterior() = default;
  CInterior(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CInterior(const CInterior& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CInterior& operator=(const CInterior& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  VARIANT get_ColorIndex() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x61, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Uses the same packing as the font color, with red in the low byte. A fill of RGB(0,128,255)
  // reads 0 + 128 × 256 + 255 × 65536 = 16744448.
  VARIANT get_Color() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x63, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Pattern() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x5f, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_PatternColorIndex() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x62, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_PatternColor() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x64, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
