#pragma once
// Reading the class registrations under HKEY_CLASSES_ROOT.

#include <windows.h>

#include <optional>
#include <string>

namespace standin::com {

// The REG_SZ (or REG_EXPAND_SZ) value of HKEY_CLASSES_ROOT\subKey; a null name reads the default
// value. Nothing when the key or value is missing or not text.
std::optional<std::wstring> ReadClassesText(const std::wstring& subKey, const wchar_t* valueName = nullptr);

// Whether HKEY_CLASSES_ROOT\subKey exists.
bool ClassesKeyExists(const std::wstring& subKey);

// "CLSID\{...}" for a class id.
std::wstring ClassKeyOf(REFCLSID clsid);

}  // namespace standin::com
