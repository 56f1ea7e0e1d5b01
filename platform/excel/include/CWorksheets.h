#pragma once
// Excel's Worksheets and Sheets.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CWorksheets : public COleDispatchDriver {
 public:
  CWorksheets() = default;
  CWorksheets(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CWorksheets(const CWorksheets& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CWorksheets& operator=(const CWorksheets& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x76, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Item(VARIANT& Index) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xaa, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Index);
    return result;
  }
};
