#pragma once
// The process-wide Excel the dialogs work with: attach to a running Excel or start one, open a
// workbook without opening a second one of the same name, activate a sheet, select a range,
// read a built-in document property and Excel's version. Results are 1 for success, 0 for
// failure; failures of Excel are reported as described with each.

#include <afxdisp.h>

#include <string>

extern COleDispatchDriver g_xlApp;       // Excel's Application
extern COleDispatchDriver g_xlWorkbook;  // the workbook the utilities work on
extern COleDispatchDriver g_xlSheet;     // the sheet they work on
extern int g_xlVersion;                  // Excel's major version; 0 when released

int StartExcel(BOOL show);
int GetActiveExcel(BOOL show, const wchar_t* path, long updateLinks, BOOL readOnly);
void ReleaseExcel();
int OpenWorkbook(const wchar_t* path, long updateLinks, BOOL readOnly);
int AddWorkbook();
int GetWorkbookAndSheet();
int ActivateSheet(const wchar_t* name);
int OpenAndSelectRange(const wchar_t* path, const wchar_t* sheet, const wchar_t* range, long updateLinks,
                       BOOL readOnly);
int GetBuiltinProperty(COleDispatchDriver& workbook, const wchar_t* name, VARIANT* value);
std::wstring GetExcelVersionText();
// An information box with the system's text for the code, or the code itself when the system
// has no text for it.
void ReportOleError(SCODE code);
