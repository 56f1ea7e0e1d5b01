/*
 * Finds, creates and opens workbooks in a running Excel through its Workbooks collection, each
 * member sending one dispatch id. Every LPDISPATCH returned is a workbook for CWorkbook to wrap,
 * which then releases it.
 */
#pragma once
// Excel's Workbooks.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CWorkbooks : public COleDispatchDriver {
 public:
  CWorkbooks() = default;
  CWorkbooks(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CWorkbooks(const CWorkbooks& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CWorkbooks& operator=(const CWorkbooks& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x76, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Index takes a 1-based number up to get_Count or a workbook name as a string.
  LPDISPATCH get_Item(VARIANT& Index) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xaa, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Index);
    return result;
  }
  // A Template passed as VT_ERROR with DISP_E_PARAMNOTFOUND creates a blank workbook.
  LPDISPATCH Add(VARIANT& Template) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0xb5, DISPATCH_METHOD, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_VARIANT),
                 &Template);
    return result;
  }
  // InvokeHelper copies Filename into a BSTR for the call. The twelve VARIANTs follow in Excel's
  // order and each must be present, an unwanted one passed as VT_ERROR with DISP_E_PARAMNOTFOUND;
  // UpdateLinks 0 leaves external links unrefreshed.
  LPDISPATCH Open(LPCWSTR Filename, VARIANT& UpdateLinks, VARIANT& ReadOnly, VARIANT& Format,
                  VARIANT& Password, VARIANT& WriteResPassword, VARIANT& IgnoreReadOnlyRecommended,
                  VARIANT& Origin, VARIANT& Delimiter, VARIANT& Editable, VARIANT& Notify, VARIANT& Converter,
                  VARIANT& AddToMru) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x2aa, DISPATCH_METHOD, VT_DISPATCH, &result,
                 reinterpret_cast<const BYTE*>(
                     VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                         VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT),
                 Filename, &UpdateLinks, &ReadOnly, &Format, &Password, &WriteResPassword,
                 &IgnoreReadOnlyRecommended, &Origin, &Delimiter, &Editable, &Notify, &Converter, &AddToMru);
    return result;
  }
};
