#pragma once
// Small calls on Excel objects through the dispatch driver, used by the Excel automation of this
// side. Each raises the class library's OLE exceptions as InvokeHelper does.

#include <afxdisp.h>

#include <string>

namespace xlcall {

// The argument Excel takes for an omitted optional one: VT_ERROR with DISP_E_PARAMNOTFOUND.
VARIANT Missing();

// A property that is an object, attached to `into` (which releases it when it goes).
void GetObject(COleDispatchDriver& object, DISPID id, COleDispatchDriver& into);
std::wstring GetText(COleDispatchDriver& object, DISPID id);
long GetLong(COleDispatchDriver& object, DISPID id);
BOOL GetBool(COleDispatchDriver& object, DISPID id);
void PutBool(COleDispatchDriver& object, DISPID id, BOOL value);
void PutLong(COleDispatchDriver& object, DISPID id, long value);
void Call(COleDispatchDriver& object, DISPID id);

// Item(index) of a collection by position.
void Item(COleDispatchDriver& collection, long index, COleDispatchDriver& into);

// Excel's major version from its Version text ("16.0" gives 16).
int MajorVersion(COleDispatchDriver& application);

// Workbooks.Open of a path with UpdateLinks 3 (external references updated), every other argument
// left out; true when Excel gave a workbook.
bool OpenWorkbook(COleDispatchDriver& workbooks, const std::wstring& path);

}  // namespace xlcall
