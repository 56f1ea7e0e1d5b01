/*
 * Deletes one file or link named by a Windows path, refusing folders, and reports each outcome as
 * a Windows error code through SetLastError.
 */
#include <standin/SimHome.h>
#include <winbase.h>
#include <winerror.h>

#include <filesystem>
#include <system_error>

BOOL WINAPI DeleteFileW(LPCWSTR lpFileName) {
  if (lpFileName == nullptr || lpFileName[0] == L'\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::filesystem::path path = standin::NativePath(lpFileName);
  std::error_code error;
  // symlink_status does not follow a link, even a dangling one, so the link itself is what gets
  // removed.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (!std::filesystem::exists(status)) {
    SetLastError(std::filesystem::is_directory(path.parent_path(), error) ? ERROR_FILE_NOT_FOUND
                                                                          : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (std::filesystem::is_directory(status) || !std::filesystem::remove(path, error)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
