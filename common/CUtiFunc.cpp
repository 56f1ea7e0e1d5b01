#include "common/CUtiFunc.h"

#include <shlobj.h>
#include <windows.h>

#include "common/CellAddress.h"

std::wstring CUtiFunc::GetDocumentsFolder() {
  WCHAR path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)) ||
      path[0] == L'\0')
    return L".\\";
  std::wstring folder = path;
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder;
}

std::wstring CUtiFunc::ColumnLetters(int column) {
  return ColumnName(column);
}
