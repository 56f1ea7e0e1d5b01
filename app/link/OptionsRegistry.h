#pragma once

#include "app/session/RegistryRoot.h"

#include <cstdint>
#include <string>

class CXlsLinkInfo;

// Registry keys of a table's own options and of the option template, beside the global options
// under kOptionsBaseKey.
inline constexpr wchar_t kCurrentOptionsKey[] = L"TessarineMS\\CurrentOptions";
inline constexpr wchar_t kAutoOptionsKey[] = L"TessarineMS\\AutoOptions";

// The key LoadOptions reads for the function state: a table's own options while editing (unless
// "UseGlobalOption"), the option template's while creating with "AutoLoadOptTemplate" and a
// template file, the global options otherwise.
std::wstring ChooseOptionsKey(int functionState);

// Fills the current setup from the registry when an import begins. Does nothing while updating (the
// table keeps the options stored on its cell) or without a current setup.
void LoadOptions();

// Writes the current setup's options under "CurrentOptions" for the add-in before an edit or an
// update: everything while editing, only the import mask and the print-area flag while updating.
// link may be null.
void SaveCurrentOptions(const CXlsLinkInfo* link);

// The level-name rule: a level option that is empty or holds "*" after trimming means the active
// level of the active model; any other text names a level.
bool IsActiveLevelOption(const std::wstring& text);

// Reads one level option: an empty name, or one holding "*", means the active level, whose name then
// fills the field; any other name (at most 512 characters) is found or created.
void LoadLevelOption(std::wstring& nameField, std::uint32_t& levelId, const std::wstring& key,
                     const std::wstring& valueName);
