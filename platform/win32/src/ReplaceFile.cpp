#include <standin/SimHome.h>
#include <sys/stat.h>
#include <winbase.h>
#include <winerror.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "Durable.h"

BOOL WINAPI ReplaceFileW(LPCWSTR lpReplacedFileName, LPCWSTR lpReplacementFileName, LPCWSTR lpBackupFileName,
                         DWORD, LPVOID lpExclude, LPVOID lpReserved) {
  if (lpBackupFileName != nullptr || lpExclude != nullptr || lpReserved != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (lpReplacedFileName == nullptr || lpReplacementFileName == nullptr || lpReplacedFileName[0] == L'\0' ||
      lpReplacementFileName[0] == L'\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::filesystem::path replaced = standin::NativePath(lpReplacedFileName);
  const std::filesystem::path replacement = standin::NativePath(lpReplacementFileName);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(replaced, error);
  if (!std::filesystem::exists(status)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (std::filesystem::is_directory(status)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (const std::optional<mode_t> permissions = standin::PlainFilePermissions(replaced);
      permissions && chmod(replacement.c_str(), *permissions) != 0) {
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
  }
  if (std::rename(replacement.c_str(), replaced.c_str()) != 0) {
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
  }
  if (standin::SyncFolder(replaced.parent_path())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
