/*
 * Reads the formatting of text in a range or other Excel object: style flags, color, size, sub-
 * and superscript, and face name. Each getter returns a VARIANT rather than a plain type, because
 * Excel answers Null when the covered cells disagree. For example, Bold on A1:A2 where only A1 is
 * bold reads as Null. Each returned VARIANT belongs to the caller, who checks vt before reading it
 * and calls VariantClear afterwards.
 */
#pragma once
// Excel's Font (named as the class wizard names it, apart from the GDI font class).
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CFont0 : public COleDispatchDriver {
 public:
  CFont0() = default;
  CFont0(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CFont0(const CFont0& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CFont0& operator=(const CFont0& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  // Yields VT_BOOL for a uniform range and VT_NULL for a mixed one, so vt has to be checked before
  // boolVal is read.
  VARIANT get_Bold() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x60, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Italic() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x65, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Underline() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x6a, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Strikethrough() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x69, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Color packs red into the low byte, then green, then blue, so pure red reads 255 and pure blue
  // reads 255 × 65536 = 16711680.
  VARIANT get_Color() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x63, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // ColorIndex is a position in the workbook's color palette, not an RGB value.
  VARIANT get_ColorIndex() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x61, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Size() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x68, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Superscript() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0xb2, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Subscript() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0xb3, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Name holds a BSTR, so the string leaks unless the caller calls VariantClear.
  VARIANT get_Name() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x6e, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
