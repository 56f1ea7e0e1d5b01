/*
 * Resolves a shell folder id to a file system path that ends in a backslash.
 */
#include "app/session/SpecialFolder.h"

#include <afxstat_.h>
#include <shlobj.h>
#include <windows.h>

int GetSpecialFolderPath(std::wstring& path, int csidl) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  PIDLIST_ABSOLUTE itemList = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &itemList)) || itemList == nullptr) return 0;
  WCHAR buffer[MAX_PATH + 1] = {};
  const BOOL converted = SHGetPathFromIDListW(itemList, buffer);
  // Freed right after the conversion, whether it succeeded or not, because the shell allocated the
  // list for the caller.
  ILFree(itemList);
  // A folder without a file system path fails here and leaves path unchanged.
  if (!converted || buffer[0] == L'\0') return 0;
  path = buffer;
  if (path.back() != L'\\') path.push_back(L'\\');
  return 1;
}
