/*
 * Thin readers over HKEY_CLASSES_ROOT. Each opener asks only for KEY_READ and closes the key
 * before returning. A missing key or value comes back as no text or false rather than as an error
 * code. ClassKeyOf builds the "CLSID\{...}" subkey path that the other two functions are handed.
 */
#include "com/ClassesRoot.h"

#include <objbase.h>

#include <vector>

namespace standin::com {

std::optional<std::wstring> ReadClassesText(const std::wstring& subKey, const wchar_t* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  std::optional<std::wstring> text;
  if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // The size is in bytes and the stored text may lack its NUL, so one extra zeroed WCHAR keeps
    // the buffer terminated; a 10-byte value gives a 6-WCHAR buffer.
    std::vector<WCHAR> buffer(size / sizeof(WCHAR) + 1, L'\0');
    if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) ==
        ERROR_SUCCESS)
      text = std::wstring(buffer.data());  // up to the first NUL
  }
  RegCloseKey(key);
  return text;
}

bool ClassesKeyExists(const std::wstring& subKey) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::wstring ClassKeyOf(REFCLSID clsid) {
  // 40 characters hold the 38-character braced form plus its NUL.
  OLECHAR text[40];
  StringFromGUID2(clsid, text, 40);
  return std::wstring(L"CLSID\\") + text;
}

}  // namespace standin::com
