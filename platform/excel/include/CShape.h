/*
 * Reads a drawing object on a worksheet, its kind, placement, flips and text, through IDispatch,
 * each member sending Excel one dispatch id. Placement members return doubles in points from the
 * sheet's top-left corner, and Type and the flags return longs. LPDISPATCH results lead to the
 * shape's line, fill, text frames, group members and chart, which a caller wraps to read further;
 * the TextFrame2 path goes on through CTextFrame2 to CTextRange2.
 */
#pragma once
// Excel's Shape.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CShape : public COleDispatchDriver {
 public:
  CShape() = default;
  CShape(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CShape(const CShape& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CShape& operator=(const CShape& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  std::wstring get_Name() {
    std::wstring result;
    InvokeHelper(0x6e, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Type() {
    LONG result = 0;
    InvokeHelper(0x6c, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_AutoShapeType() {
    LONG result = 0;
    InvokeHelper(0x69c, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  double get_Left() {
    double result = 0;
    InvokeHelper(0x7f, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  double get_Top() {
    double result = 0;
    InvokeHelper(0x7e, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  double get_Width() {
    double result = 0;
    InvokeHelper(0x7a, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  double get_Height() {
    double result = 0;
    InvokeHelper(0x7b, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Rotation is in degrees.
  double get_Rotation() {
    double result = 0;
    InvokeHelper(0x3b, DISPATCH_PROPERTYGET, VT_R8, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Visible, the two flips and Connector are Office tri-state values where true is -1 and false is
  // 0, so a test for true must look for nonzero, not for 1.
  LONG get_Visible() {
    LONG result = 0;
    InvokeHelper(0x22e, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_HorizontalFlip() {
    LONG result = 0;
    InvokeHelper(0x6a2, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_VerticalFlip() {
    LONG result = 0;
    InvokeHelper(0x6a7, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Connector() {
    LONG result = 0;
    InvokeHelper(0x69f, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Excel raises an error for this on a shape that is not a connector, and InvokeHelper throws it
  // as an exception.
  LPDISPATCH get_ConnectorFormat() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x6a0, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Adjustments() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x69b, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Line() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x331, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Fill() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x67f, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // TextFrame is Excel's text object, wrapped by CTextFrame, and TextFrame2 the Office one,
  // wrapped by CTextFrame2, which reaches paragraphs and their indent levels.
  LPDISPATCH get_TextFrame() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x292, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_TextFrame2() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xa3d, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // GroupItems lists the members of a group shape and Chart the chart inside a chart shape; on
  // other kinds of shape Excel raises an error that surfaces as an exception.
  LPDISPATCH get_GroupItems() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x6a1, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Chart() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x7, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  void Copy() {
    InvokeHelper(0x227, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
  }
  // Replace true makes the shape the whole selection and false adds it to the current one; Excel
  // refuses this while the shape's sheet is not active.
  void Select(VARIANT& Replace) {
    InvokeHelper(0xeb, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Replace);
  }
};
