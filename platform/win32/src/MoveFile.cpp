/*
 * Moves a file or folder to a new name as MoveFileExW does, mapping both Windows names to host
 * paths and reporting every outcome through the last error. The checks run in a set order: empty
 * names, a missing source, an existing target without MOVEFILE_REPLACE_EXISTING or one that is a
 * folder, then a fault from TakeMoveFileFault, and only then the rename. MOVEFILE_WRITE_THROUGH
 * adds a sync of the new name.
 */
#include <standin/SimHome.h>
#include <winbase.h>
#include <winerror.h>

#include "Durable.h"
#include "FileFaultsTaken.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Chooses between the two Windows codes for a missing name. When the parent folder exists, only
// the last part is missing and the result is ERROR_FILE_NOT_FOUND; otherwise it is
// ERROR_PATH_NOT_FOUND. An error reading the parent counts as a missing folder.
DWORD ErrorOfMissing(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path.parent_path(), error) ? ERROR_FILE_NOT_FOUND
                                                                  : ERROR_PATH_NOT_FOUND;
}

}  // namespace

BOOL WINAPI MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  if (lpExistingFileName == nullptr || lpNewFileName == nullptr || lpExistingFileName[0] == L'\0' ||
      lpNewFileName[0] == L'\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::filesystem::path from = standin::NativePath(lpExistingFileName);
  const std::filesystem::path to = standin::NativePath(lpNewFileName);
  std::error_code error;
  // symlink_status is used so that a dangling link still counts as present; the rename then moves
  // the link itself.
  if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
    SetLastError(ErrorOfMissing(from));
    return FALSE;
  }
  const std::filesystem::file_status target = std::filesystem::symlink_status(to, error);
  if (std::filesystem::exists(target)) {
    if ((dwFlags & MOVEFILE_REPLACE_EXISTING) == 0) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (std::filesystem::is_directory(target)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  // The fault is taken only after every check has passed, so it stands in only for a move that
  // would have been attempted.
  if (const DWORD fault = standin::TakeMoveFileFault(); fault != ERROR_SUCCESS) {
    SetLastError(fault);
    return FALSE;
  }
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    // ENOENT or ENOTDIR mean the target's folder is missing, and ErrorOfMissing picks the code;
    // every other errno becomes ERROR_ACCESS_DENIED.
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ErrorOfMissing(to) : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Both folders' entries changed; syncing the new one's puts the file's new name on the disk.
  if ((dwFlags & MOVEFILE_WRITE_THROUGH) != 0) standin::SyncRename(to);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
