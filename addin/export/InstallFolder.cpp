/*
 * Finds the product's install folder and restores the user's last working folder as the process's
 * current directory. The install folder comes from a machine-wide registry value, or else from the
 * folder of the module AfxGetInstanceHandle names, and it always ends in a separator so callers
 * can append file names.
 */
#include "addin/export/InstallFolder.h"

#include <afxwin.h>

#include <vector>

#include "addin/export/AddinSettings.h"

namespace {

constexpr wchar_t kInstallKey[] = L"software\\Norvo\\NorvoMSCE\\Tessarine";

// Reads in two calls: the first gets the size in bytes, the second fills a zero-filled buffer one
// unit longer, so the text ends even when the stored value lacks its terminator. A missing key or
// value, or any type other than REG_SZ, gives empty.
std::wstring ReadInstallPath() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  DWORD type = 0, size = 0;
  std::wstring path;
  if (RegQueryValueExW(key, L"Path", nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ &&
      size >= sizeof(wchar_t)) {
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
        ERROR_SUCCESS)
      path = buffer.data();
  }
  RegCloseKey(key);
  return path;
}

std::wstring FolderOf(const std::wstring& file) {
  const size_t slash = file.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash + 1);
}

std::wstring WithTrailingBackslash(std::wstring folder) {
  if (folder.empty() || (folder.back() != L'\\' && folder.back() != L'/')) folder += L'\\';
  return folder;
}

}  // namespace

std::wstring GetInstallFolder() {
  // "Path" names the folder itself, written with or without its trailing backslash.
  const std::wstring path = ReadInstallPath();
  if (!path.empty()) return WithTrailingBackslash(path);
  wchar_t module[MAX_PATH * 4] = {};
  GetModuleFileNameW(AfxGetInstanceHandle(), module, MAX_PATH * 4);
  return WithTrailingBackslash(FolderOf(module));
}

void RestoreLatestFolder() {
  UseAddinSettings();
  if (CRegistry::ReadInt(kOptionsKey, L"SaveLatestFolder", 1) == 0) return;
  if (ReadFuncState() != 0) return;
  const std::wstring folder = CRegistry::ReadString(kOptionsKey, L"LatestFolder", L"");
  if (folder.empty() || GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  SetCurrentDirectoryW(folder.c_str());
}
