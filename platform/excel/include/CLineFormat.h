/*
 * Reads the outline of an Office shape: its weight, transparency, dash style, visibility and
 * color, and the style, width and length of the arrowheads at both ends. Scalar properties come
 * back as double or LONG. get_ForeColor returns a ColorFormat pointer that the caller owns and can
 * wrap in CColorFormat to read the RGB value. The LONG values are Office enumeration values, read
 * fresh from Excel on each call.
 */
#pragma once
// Office's LineFormat of a shape.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CLineFormat : public COleDispatchDriver {
 public:
  CLineFormat() = default;
  CLineFormat(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CLineFormat(const CLineFormat& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CLineFormat& operator=(const CLineFormat& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  // The weight is measured in points.
  double get_Weight() {
    double result = 0;
    InvokeHelper(0x71, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Transparency runs from 0.0, opaque, to 1.0, fully clear.
  double get_Transparency() {
    double result = 0;
    InvokeHelper(0x6f, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_DashStyle() {
    LONG result = 0;
    InvokeHelper(0x68, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Visible is an Office tri-state in which true is -1 and false is 0, so it is tested against
  // zero, not against 1.
  LONG get_Visible() {
    LONG result = 0;
    InvokeHelper(0x70, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_ForeColor() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x6c, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // The Begin getters describe the arrowhead at the line's start point; the End getters describe
  // the one at its end point.
  LONG get_BeginArrowheadStyle() {
    LONG result = 0;
    InvokeHelper(0x66, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_BeginArrowheadWidth() {
    LONG result = 0;
    InvokeHelper(0x67, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_BeginArrowheadLength() {
    LONG result = 0;
    InvokeHelper(0x65, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_EndArrowheadStyle() {
    LONG result = 0;
    InvokeHelper(0x6a, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_EndArrowheadWidth() {
    LONG result = 0;
    InvokeHelper(0x6b, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_EndArrowheadLength() {
    LONG result = 0;
    InvokeHelper(0x69, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
