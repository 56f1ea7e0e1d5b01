/*
 * Registers the test add-in library for the current user. The CLSID is mapped to the library path,
 * the ProgID is mapped to the CLSID, and Excel's add-in entry for the ProgID gets a friendly name
 * and a load behaviour. Each registry value is written by creating or opening its key, setting one
 * value and closing the key, so the three steps of RegisterTestAddIn can run in any order.
 */
#pragma once
// Registration of the tests' COM add-in library (TestComAddIn.cpp) under a ProgID, with Excel's
// load behaviour for it.

#include <windows.h>

#include <string>

namespace tessarine::test {

// COM loads the registered library for this CLSID, and that library answers only for its own CLSID
// constant, so the two must name the same class.
inline constexpr const wchar_t* kTestAddInClsidText = L"{6A1E2F30-1B2C-4D5E-8F90-A1B2C3D4E5F6}";

// The library's path as the build gives it.
inline std::wstring AddInPath() {
  // TEST_ADDIN_PATH is a narrow string literal; each char becomes one wchar_t, which leaves an
  // ASCII path unchanged.
  std::string path = TEST_ADDIN_PATH;
  return std::wstring(path.begin(), path.end());
}

inline void SetRegistryText(HKEY root, const std::wstring& path, const wchar_t* name,
                            const std::wstring& text) {
  HKEY key = nullptr;
  RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  // The byte count includes the terminating null, so "abc" is written as 8 bytes.
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

inline void SetRegistryDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD value) {
  HKEY key = nullptr;
  RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

inline void RegisterTestAddIn(const std::wstring& progId, DWORD loadBehavior,
                              const std::wstring& libraryPath) {
  // Registered for the current user, which HKEY_CLASSES_ROOT shows.
  const std::wstring classes = L"Software\\Classes\\";
  const std::wstring classKey = classes + L"CLSID\\" + kTestAddInClsidText;
  // An empty value name writes the key's default value.
  SetRegistryText(HKEY_CURRENT_USER, classKey + L"\\InprocServer32", L"", libraryPath);
  SetRegistryText(HKEY_CURRENT_USER, classes + progId + L"\\CLSID", L"", kTestAddInClsidText);
  // Excel reads FriendlyName and LoadBehavior from this per-user key named by the ProgID.
  const std::wstring addInKey = L"Software\\Microsoft\\Office\\Excel\\Addins\\" + progId;
  SetRegistryText(HKEY_CURRENT_USER, addInKey, L"FriendlyName", progId);
  SetRegistryDword(HKEY_CURRENT_USER, addInKey, L"LoadBehavior", loadBehavior);
}

}  // namespace tessarine::test
