#pragma once
// Excel's Chart.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CChart : public COleDispatchDriver {
 public:
  CChart() = default;
  CChart(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CChart(const CChart& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CChart& operator=(const CChart& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  BOOL Export(LPCWSTR Filename, VARIANT& FilterName, VARIANT& Interactive) {
    BOOL result = FALSE;
    InvokeHelper(0x586, DISPATCH_METHOD, VT_BOOL, &result,
                 reinterpret_cast<const BYTE*>(VTS_BSTR VTS_VARIANT VTS_VARIANT), Filename, &FilterName,
                 &Interactive);
    return result;
  }
};
