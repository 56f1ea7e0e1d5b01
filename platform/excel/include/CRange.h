/*
 * Reads a worksheet range from Excel through IDispatch, each member handing Excel one dispatch id,
 * with no state beyond the dispatch pointer held by COleDispatchDriver. LPDISPATCH results are
 * further Excel objects that a caller wraps to go on; Rows, Columns, Areas and MergeArea are
 * ranges themselves. VARIANT results belong to the caller, who clears them with VariantClear, and
 * several hold Null when the cells of the range disagree.
 */
#pragma once
// Excel's Range.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CRange : public COleDispatchDriver {
 public:
  CRange() = default;
  // Takes over the reference it is given under the default auto-release flag, so an LPDISPATCH
  // returned by another member can be passed here and is released when the wrapper is destroyed.
  CRange(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CRange(const CRange& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CRange& operator=(const CRange& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  // ReferenceStyle takes xlA1 or xlR1C1; for B2:D5 in A1 style with absolute rows and columns the
  // text is $B$2:$D$5. Unwanted VARIANT arguments go as VT_ERROR with scode DISP_E_PARAMNOTFOUND,
  // the COM form of an omitted argument.
  std::wstring get_Address(VARIANT& RowAbsolute, VARIANT& ColumnAbsolute, LONG ReferenceStyle,
                           VARIANT& External, VARIANT& RelativeTo) {
    std::wstring result;
    InvokeHelper(0xec, DISPATCH_PROPERTYGET, VT_BSTR, &result,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT VTS_I4 VTS_VARIANT VTS_VARIANT),
                 &RowAbsolute, &ColumnAbsolute, ReferenceStyle, &External, &RelativeTo);
    return result;
  }
  // For a range of several blocks, Row, Column and the size members speak only of the first block;
  // this collection gives each block.
  LPDISPATCH get_Areas() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x238, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Name() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x6e, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Rows() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x102, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Columns() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xf1, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Counts cells, not rows: for B2:D5 this is 12, while Count on the Rows range gives 4 and on the
  // Columns range gives 3.
  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x76, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Row and Column are 1-based sheet numbers of the top-left cell; for B2:D5 both are 2.
  LONG get_Row() {
    LONG result = 0;
    InvokeHelper(0x101, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Column() {
    LONG result = 0;
    InvokeHelper(0xf0, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Position and size are in points, held as doubles inside the VARIANT.
  VARIANT get_Left() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x7f, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Top() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x7e, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Width() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x7a, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Height() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x7b, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Indexes are 1-based and relative to the range: on a range starting at B2, RowIndex 1 and
  // ColumnIndex 1 give B2 itself, as a dispatch pointer in pdispVal.
  VARIANT get_Item(VARIANT& RowIndex, VARIANT& ColumnIndex) {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0xaa, DISPATCH_PROPERTYGET, VT_VARIANT, &result,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT), &RowIndex, &ColumnIndex);
    return result;
  }
  // Returns null when nothing matches. SearchDirection takes xlNext or xlPrevious and SearchOrder
  // holds xlByRows or xlByColumns; Excel keeps LookIn, LookAt, SearchOrder and MatchByte between
  // searches, so omitting them inherits the previous search's choices.
  LPDISPATCH Find(VARIANT& What, VARIANT& After, VARIANT& LookIn, VARIANT& LookAt, VARIANT& SearchOrder,
                  LONG SearchDirection, VARIANT& MatchCase, VARIANT& MatchByte, VARIANT& SearchFormat) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x18e, DISPATCH_METHOD, VT_DISPATCH, &result,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                                                   VTS_I4 VTS_VARIANT VTS_VARIANT VTS_VARIANT),
                 &What, &After, &LookIn, &LookAt, &SearchOrder, SearchDirection, &MatchCase, &MatchByte,
                 &SearchFormat);
    return result;
  }
  LPDISPATCH get_MergeArea() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x2a9, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_MergeCells() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0xd0, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Text is the cell as displayed, number format applied; Value gives dates and currency as their
  // VARIANT types and Value2 gives them as plain doubles; on several cells both give a
  // two-dimensional SAFEARRAY.
  VARIANT get_Text() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x8a, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_Value(VARIANT& RangeValueDataType) {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x6, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &RangeValueDataType);
    return result;
  }
  VARIANT get_Value2() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x56c, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Holds an XlOrientation constant or an angle in degrees from -90 to 90.
  VARIANT get_Orientation() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x86, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_IndentLevel() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0xc9, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_WrapText() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x114, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // The alignment members hold longs to compare with the XlHAlign and XlVAlign constants.
  VARIANT get_HorizontalAlignment() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x88, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT get_VerticalAlignment() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x89, DISPATCH_PROPERTYGET, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Interior() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x81, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Font() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x92, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Borders() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x1b3, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Start is the 1-based first character and Length the count of characters.
  LPDISPATCH get_Characters(VARIANT& Start, VARIANT& Length) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x25b, DISPATCH_PROPERTYGET, VT_DISPATCH, &result,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT), &Start, &Length);
    return result;
  }
  LPDISPATCH get_FormatConditions() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x5c9, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Comment() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x38e, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Failures reach the caller as exceptions thrown by InvokeHelper; Excel refuses Select when the
  // range's sheet is not active.
  VARIANT Activate() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x130, DISPATCH_METHOD, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  VARIANT Select() {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0xeb, DISPATCH_METHOD, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
