/*
 * Each reader opens the key for reading, queries one value into a fixed buffer, closes the key,
 * and returns the value only when the query succeeded with the expected type.
 */
#pragma once
// Reads of the registry for checking what a registration wrote: a missing key, a missing value or
// a value of another type reads as nothing.

#include <windows.h>

#include <optional>
#include <string>

namespace tessarine::test {

// A null name reads the key's default value.
inline std::optional<std::wstring> RegistryText(HKEY root, const std::wstring& path,
                                                const wchar_t* name = nullptr) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  wchar_t text[2048] = {};
  // The size passed is 4094 bytes, two short of the buffer, so the zero-filled last character
  // always ends the string even when the stored text is unterminated.
  DWORD size = sizeof text - sizeof(wchar_t), type = 0;
  const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  return std::wstring(text);
}

inline std::optional<DWORD> RegistryDword(HKEY root, const std::wstring& path, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  // A stored value longer than four bytes fails the query and reads as nothing.
  DWORD value = 0, size = sizeof value, type = 0;
  const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
  return value;
}

inline bool RegistryKeyExists(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace tessarine::test
