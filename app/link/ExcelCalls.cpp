/*
 * Thin wrappers over COleDispatchDriver::InvokeHelper that call Excel members by dispatch id with
 * fixed argument and result types. Object results are attached to a driver passed in, so their
 * references go with that driver, while value results come back by return. MajorVersion and
 * OpenWorkbook are built on GetText and Missing.
 */
#include "app/link/ExcelCalls.h"

#include <cwchar>

#include "app/link/ExcelDispIds.h"

namespace xlcall {

VARIANT Missing() {
  VARIANT missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  return missing;
}

// The returned pointer already carries a reference; AttachDispatch takes it over and releases
// whatever `into` held before.
void GetObject(COleDispatchDriver& object, DISPID id, COleDispatchDriver& into) {
  LPDISPATCH result = nullptr;
  object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &result,
                      reinterpret_cast<const BYTE*>(VTS_NONE));
  into.AttachDispatch(result);
}

std::wstring GetText(COleDispatchDriver& object, DISPID id) {
  std::wstring text;
  object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &text, reinterpret_cast<const BYTE*>(VTS_NONE));
  return text;
}

long GetLong(COleDispatchDriver& object, DISPID id) {
  LONG value = 0;
  object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &value, reinterpret_cast<const BYTE*>(VTS_NONE));
  return value;
}

BOOL GetBool(COleDispatchDriver& object, DISPID id) {
  BOOL value = FALSE;
  object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BOOL, &value, reinterpret_cast<const BYTE*>(VTS_NONE));
  return value;
}

void PutBool(COleDispatchDriver& object, DISPID id, BOOL value) {
  object.InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BOOL),
                      value);
}

void PutLong(COleDispatchDriver& object, DISPID id, long value) {
  object.InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_I4),
                      static_cast<LONG>(value));
}

void Call(COleDispatchDriver& object, DISPID id) {
  object.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
}

void Item(COleDispatchDriver& collection, long index, COleDispatchDriver& into) {
  // The index goes in as a VT_I4 variant; the callers count from 1, as Excel's collections do.
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = index;
  LPDISPATCH result = nullptr;
  collection.InvokeHelper(xl::kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &result,
                          reinterpret_cast<const BYTE*>(VTS_VARIANT), &v);
  into.AttachDispatch(result);
}

int MajorVersion(COleDispatchDriver& application) {
  // wcstol stops at the first character that is not a digit, and text with no leading digits gives
  // 0.
  return std::wcstol(GetText(application, xl::kVersion).c_str(), nullptr, 10);
}

bool OpenWorkbook(COleDispatchDriver& workbooks, const std::wstring& path) {
  // Both start as Missing. links then becomes a VT_I4 holding 3, and the same missing variant
  // fills the eleven optional slots after it.
  VARIANT links = Missing(), missing = Missing();
  links.vt = VT_I4;
  links.lVal = 3;
  LPDISPATCH opened = nullptr;
  const BYTE* types = reinterpret_cast<const BYTE*>(
      VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
          VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT);
  workbooks.InvokeHelper(xl::kOpen, DISPATCH_METHOD, VT_DISPATCH, &opened, types, path.c_str(), &links,
                         &missing, &missing, &missing, &missing, &missing, &missing, &missing, &missing,
                         &missing, &missing, &missing);
  // The opened workbook is not kept: the driver releases its reference on return, and only whether
  // one came back is reported.
  COleDispatchDriver release(opened);
  return opened != nullptr;
}

}  // namespace xlcall
