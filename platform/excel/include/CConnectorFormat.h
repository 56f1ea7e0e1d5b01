#pragma once
// Office's ConnectorFormat.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CConnectorFormat : public COleDispatchDriver {
 public:
  CConnectorFormat() = default;
  CConnectorFormat(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CConnectorFormat(const CConnectorFormat& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CConnectorFormat& operator=(const CConnectorFormat& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Type() {
    LONG result = 0;
    InvokeHelper(0x6c, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
