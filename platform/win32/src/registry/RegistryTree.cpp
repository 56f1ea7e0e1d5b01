// Deleting a whole branch of the registry, through the per-key functions.
#include <winerror.h>
#include <winreg.h>

namespace {

// Value names can be long: their buffer stays out of the frames of the recursion through the
// sub-keys, which goes as deep as the registry does (512 levels).
[[gnu::noinline]] LSTATUS DeleteValues(HKEY key) {
  for (;;) {
    wchar_t name[16384];
    DWORD length = 16384;
    const LSTATUS found = RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (found == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (found != ERROR_SUCCESS) return found;
    const LSTATUS deleted = RegDeleteValueW(key, name);
    if (deleted != ERROR_SUCCESS) return deleted;
  }
}

LSTATUS DeleteBelow(HKEY key) {
  for (;;) {
    wchar_t name[256];
    DWORD length = 256;
    const LSTATUS found = RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (found == ERROR_NO_MORE_ITEMS) break;
    if (found != ERROR_SUCCESS) return found;
    const LSTATUS deleted = RegDeleteTreeW(key, name);
    if (deleted != ERROR_SUCCESS) return deleted;
  }
  return DeleteValues(key);
}

}  // namespace

LSTATUS WINAPI RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey) {
  HKEY key = nullptr;
  const LSTATUS opened =
      RegOpenKeyExW(hKey, lpSubKey != nullptr ? lpSubKey : L"", 0, KEY_READ | KEY_WRITE, &key);
  if (opened != ERROR_SUCCESS) return opened;
  const LSTATUS status = DeleteBelow(key);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || lpSubKey == nullptr) return status;
  return RegDeleteKeyW(hKey, lpSubKey);
}
