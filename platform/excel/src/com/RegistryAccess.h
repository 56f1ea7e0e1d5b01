#pragma once
// The few registry reads and writes Excel makes: its class registration and its add-in lists.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace excelcom {

std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& key, const wchar_t* value);
std::optional<DWORD> ReadRegistryDword(HKEY root, const std::wstring& key, const wchar_t* value);
void WriteRegistryString(HKEY root, const std::wstring& key, const wchar_t* value, const std::wstring& data);
void DeleteRegistryValue(HKEY root, const std::wstring& key, const wchar_t* value);
std::vector<std::wstring> RegistrySubKeys(HKEY root, const std::wstring& key);
// Names and texts of a key's REG_SZ values, in their order.
std::vector<std::pair<std::wstring, std::wstring>> RegistryStrings(HKEY root, const std::wstring& key);

}  // namespace excelcom
