#pragma once
// The optional ProjectWise component: its library, found through the registry, and its COM add-in
// in Excel, which opens a ProjectWise document as Excel's active workbook.

#include <afxdisp.h>

#include <string>

// 1 when the component's library "TessarinePW.x64.dll" is in the folder that the machine's
// "TessarinePWPath" names; a named folder without it is reported.
int GetProjectWisePath();

// An export of the component's library, loaded on first use and kept loaded. Null when the machine
// names no component folder or the library has no such export; a library missing from that folder
// or failing to load is told in a box owned by owner.
void* FindProjectWiseExport(HWND owner, const char* name);

// Asks the component to open the ProjectWise document (a path holding "*") as Excel's active
// workbook. 1 on success; every failure is reported and gives 0. The flag is the component's.
int OpenWorkbookOnProjectWise(COleDispatchDriver& excel, const std::wstring& storedPath, long flag);
