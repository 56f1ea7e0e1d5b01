/*
 * Reads one worksheet through IDispatch: its name and visibility, and the ranges, page setup and
 * shapes it holds. UsedRange, Cells and Range return dispatch pointers for CRange to wrap and
 * PageSetup one for CPageSetup. Evaluate resolves a name or formula text in the sheet's context.
 */
#pragma once
// Excel's Worksheet.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CWorksheet : public COleDispatchDriver {
 public:
  CWorksheet() = default;
  CWorksheet(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CWorksheet(const CWorksheet& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CWorksheet& operator=(const CWorksheet& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  std::wstring get_Name() {
    std::wstring result;
    InvokeHelper(0x6e, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Visible is -1 when shown, 0 when hidden and 2 when hidden so that Excel's Unhide command does
  // not list it; Excel refuses to hide the last visible sheet.
  LONG get_Visible() {
    LONG result = 0;
    InvokeHelper(0x22e, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  void put_Visible(LONG newValue) {
    InvokeHelper(0x22e, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_I4),
                 newValue);
  }
  void Activate() {
    InvokeHelper(0x130, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
  }
  // The used range starts at the first used cell, not always at A1, so a used range from C3 to E9
  // reports Row 3 and Column 3.
  LPDISPATCH get_UsedRange() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x19c, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Cells() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xee, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Cell1 may hold an address such as A1:C3 with Cell2 omitted, or Cell1 and Cell2 may give two
  // corners.
  LPDISPATCH get_Range(VARIANT& Cell1, VARIANT& Cell2) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xc5, DISPATCH_PROPERTYGET, VT_DISPATCH, &result,
                 reinterpret_cast<const BYTE*>(VTS_VARIANT VTS_VARIANT), &Cell1, &Cell2);
    return result;
  }
  LPDISPATCH get_PageSetup() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x3e6, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Shapes() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x561, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // The caller clears the result, which holds a range as a dispatch pointer, a value, or an error
  // code when the text cannot be evaluated.
  VARIANT Evaluate(VARIANT& Name) {
    VARIANT result;
    VariantInit(&result);
    InvokeHelper(0x1, DISPATCH_METHOD, VT_VARIANT, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Name);
    return result;
  }
};
