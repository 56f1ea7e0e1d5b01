#pragma once
// Where the add-in keeps its options under HKEY_CURRENT_USER\Software\Norvo: the global options
// under "TessarineMS", the options of the table being edited under "CurrentOptions" and those of
// the option template under "AutoOptions".

#include <string>

inline constexpr wchar_t kOptionsKey[] = L"TessarineMS";
inline constexpr wchar_t kCurrentOptionsKey[] = L"TessarineMS\\CurrentOptions";
inline constexpr wchar_t kAutoOptionsKey[] = L"TessarineMS\\AutoOptions";

// The function state the MicroStation side publishes as "FuncState", which the sheet is opened in.
inline constexpr int kModeCreate = 0;
inline constexpr int kModeEdit = 1;

// The key the pages read and write in the mode: the edited table's own options while editing
// with "UseGlobalOption" 0, the global ones otherwise.
std::wstring PageKey(int mode);
// "AutoLoadOptTemplate": the option template named by NORVO_TS_OPT loads by itself.
bool TemplateLoadsAutomatically();
// The template key while creating with the template switched on, else the page key.
std::wstring TemplateOrPageKey(int mode, bool templateOn);
