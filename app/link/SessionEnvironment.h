#pragma once
// One session of the Excel link: InitEnvironment prepares it (session values for the add-in, the
// add-in's registration and Excel's load settings, the hidden session window, the drawing-info
// mapping), StartExcelSession starts Excel for a create or edit, ExitEnvironment returns
// everything to idle. Results are 1 for success, 0 for failure.

#include <string>

class CSignalDlg;
class CTessarine;
class CXlsLinkInfo;
class TessarinePrimitiveTool;

// The caller sets the function state first. A table becomes the session window's target; without
// one the session is a multi-range import. An existing session window is kept with its owner.
int InitEnvironment(CTessarine* table, TessarinePrimitiveTool* tool);

// Ends the session from any state, also after the user closed Excel: every Excel call is guarded
// and every step of the teardown runs. Safe to call when nothing is prepared. Always 1.
int ExitEnvironment();

// Starts the session's Excel, visible and in front, with a new workbook, or with the link's
// workbook opened, its sheet activated and its range selected. 0 when Excel cannot be started,
// shown to the user; the session has then been ended.
int StartExcelSession(CSignalDlg* window, const CXlsLinkInfo* link);

// 1 when the add-in is registered; then Excel's resiliency lists are cleaned and the add-in set to
// load with Excel. 0, with an advisory when the add-in's library is there, when it is not.
int CheckAddinRegistration();
// Deletes every value of Excel's disabled and startup item lists (Office 14.0 to 17.0) whose data
// mentions the word, without regard to case.
void CleanExcelResiliency(const wchar_t* word);
// Where the add-in's library is expected; empty when the common add-ins folder is unknown.
std::wstring GetAddinDllPath();

// The install folder with a trailing backslash, or empty.
std::wstring GetInstallPath();
// Appends "\" unless the path already ends with one.
void AddBackslash(std::wstring& path);
