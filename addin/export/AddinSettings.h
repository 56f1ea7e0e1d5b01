#pragma once
// The add-in's settings in the registry, under HKEY_CURRENT_USER\Software\Norvo.

#include "addin/options/OptionKeys.h"
#include "common/CRegistry.h"

inline constexpr wchar_t kAddinCompany[] = L"Norvo";

// Each entry point that reads settings sets the root again: it is process-wide.
inline void UseAddinSettings() {
  CRegistry::SetRoot(HKEY_CURRENT_USER, kAddinCompany);
}

// The function state: 0 create, 1 edit, 2 update.
inline int ReadFuncState() {
  return CRegistry::ReadInt(kOptionsKey, L"FuncState", 0);
}
