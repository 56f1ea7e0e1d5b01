#include <standin/SimHome.h>
#include <sys/stat.h>
#include <winbase.h>
#include <winerror.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "Durable.h"
#include "FileFaultsTaken.h"

namespace {

// Where Windows leaves a replaced file it could not remove: a name of its own in the same folder.
std::filesystem::path NameAside(const std::filesystem::path& replaced) {
  std::error_code error;
  for (unsigned number = 1;; ++number) {
    char name[20];
    std::snprintf(name, sizeof name, "~RF%04X.TMP", number);
    const std::filesystem::path aside = replaced.parent_path() / name;
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) return aside;
  }
}

// Leaves the files as Windows documents for a failure at one step, the backup name not given.
void LeaveAsAfter(DWORD fault, const std::filesystem::path& replaced) {
  std::error_code error;
  if (fault == ERROR_UNABLE_TO_MOVE_REPLACEMENT)  // the replaced file is gone
    std::filesystem::remove(replaced, error);
  else if (fault == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)  // it is kept under another name
    std::filesystem::rename(replaced, NameAside(replaced), error);
  // ERROR_UNABLE_TO_REMOVE_REPLACED: both files keep their names.
}

}  // namespace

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
  if (!std::filesystem::exists(std::filesystem::symlink_status(replacement, error))) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (const std::optional<mode_t> permissions = standin::PlainFilePermissions(replaced);
      permissions && chmod(replacement.c_str(), *permissions) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (const DWORD fault = standin::TakeReplaceFileFault(); fault != ERROR_SUCCESS) {
    LeaveAsAfter(fault, replaced);
    SetLastError(fault);
    return FALSE;
  }
  // One rename, so that the name holds the earlier file or the new one at every moment. When it
  // is refused, both files keep their names.
  if (std::rename(replacement.c_str(), replaced.c_str()) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  standin::SyncRename(replaced);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
