#pragma once
// The members of Excel that the MicroStation side calls, by their fixed dispatch ids (Excel's
// type library is not used on this side).

#include <oaidl.h>

namespace xl {

// Application
inline constexpr DISPID kActiveSheet = 307;
inline constexpr DISPID kActiveWorkbook = 308;
inline constexpr DISPID kAddIns = 549;
inline constexpr DISPID kWorkbooks = 572;
inline constexpr DISPID kDisplayAlerts = 343;
inline constexpr DISPID kInteractive = 361;
inline constexpr DISPID kQuit = 302;
inline constexpr DISPID kVersion = 392;
inline constexpr DISPID kVisible = 558;
inline constexpr DISPID kHwnd = 1950;
inline constexpr DISPID kComAddIns = 1796;

// Workbooks, Worksheets, Sheets, AddIns
inline constexpr DISPID kCount = 118;
inline constexpr DISPID kItem = 170;
inline constexpr DISPID kAdd = 181;
inline constexpr DISPID kOpen = 682;

// Workbook
inline constexpr DISPID kFullName = 289;
inline constexpr DISPID kName = 110;
inline constexpr DISPID kWorksheets = 494;
inline constexpr DISPID kSheets = 485;
inline constexpr DISPID kClose = 277;
inline constexpr DISPID kBuiltinDocumentProperties = 1176;
// Document properties: Item, then the property's Value, are both the default member.
inline constexpr DISPID kDocumentPropertyItem = 0;
inline constexpr DISPID kDocumentPropertyValue = 0;

// Worksheet and Range
inline constexpr DISPID kActivate = 304;
inline constexpr DISPID kRange = 197;
inline constexpr DISPID kSelect = 235;

// AddIn
inline constexpr DISPID kInstalled = 550;

// COMAddIns and COMAddIn
inline constexpr DISPID kComAddInsItem = 0;
inline constexpr DISPID kComAddInObject = 7;

// The add-in's IXTSAddin
inline constexpr DISPID kImportWorksheet = 6;

// The ProjectWise component's interface
inline constexpr DISPID kOpenProjectWiseDocument = 1;
inline constexpr DISPID kProjectWiseDocumentPath = 4;

}  // namespace xl
