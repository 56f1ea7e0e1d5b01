#pragma once
// The add-in's settings in the registry, under HKEY_CURRENT_USER\Software\Norvo.

#include "common/CRegistry.h"

inline constexpr wchar_t kAddinCompany[] = L"Norvo";
inline constexpr wchar_t kSettingsKey[] = L"TessarineMS";
inline constexpr wchar_t kCurrentOptionsKey[] = L"TessarineMS\\CurrentOptions";

// Each entry point that reads settings sets the root again: it is process-wide.
inline void UseAddinSettings() {
  CRegistry::SetRoot(HKEY_CURRENT_USER, kAddinCompany);
}

// The function state: 0 create, 1 edit, 2 update.
inline int ReadFuncState() {
  return CRegistry::ReadInt(kSettingsKey, L"FuncState", 0);
}
