#include <fcntl.h>
#include <standin/SimHome.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winbase.h>
#include <winerror.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "FileHandles.h"
#include "HandleTable.h"

namespace {

// The descriptor behind each file's handle. A file's handle leaves a remainder of two when divided
// by four.
standin::HandleTable<int>& Handles() {
  static standin::HandleTable<int> handles(0x102);
  return handles;
}

DWORD ErrorOfErrno(int error, const std::filesystem::path& path) {
  switch (error) {
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOENT:
    case ENOTDIR: {
      std::error_code ignored;
      return std::filesystem::is_directory(path.parent_path(), ignored) ? ERROR_FILE_NOT_FOUND
                                                                        : ERROR_PATH_NOT_FOUND;
    }
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EFBIG:
      return ERROR_FILE_TOO_LARGE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

int DescriptorOf(HANDLE handle) {
  return Handles().Find(handle).value_or(-1);
}

}  // namespace

namespace standin {

bool CloseFileHandle(HANDLE handle) {
  const std::optional<int> descriptor = Handles().Take(handle);
  if (!descriptor) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  // The handle is gone whatever close says, as on Windows; a failure still reaches the caller.
  if (close(*descriptor) != 0) {
    SetLastError(errno == ENOSPC || errno == EDQUOT ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

}  // namespace standin

HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                          DWORD dwCreationDisposition, DWORD, HANDLE hTemplateFile) {
  const bool makeNew = dwDesiredAccess == GENERIC_WRITE && dwCreationDisposition == CREATE_NEW;
  const bool learnOf = dwDesiredAccess == 0 && dwCreationDisposition == OPEN_EXISTING;
  if ((!makeNew && !learnOf) || hTemplateFile != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (lpFileName == nullptr || lpFileName[0] == L'\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const std::filesystem::path path = standin::NativePath(lpFileName);
  // O_EXCL refuses any name that is taken, a link too, without following it. 0666 under the
  // umask, as a file made by a plain open would be. O_PATH reads nothing, and never waits for the
  // writer of a pipe.
  const int descriptor = makeNew ? open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)
                                 : open(path.c_str(), O_PATH | O_CLOEXEC);
  if (descriptor < 0) {
    SetLastError(ErrorOfErrno(errno, path));
    return INVALID_HANDLE_VALUE;
  }
  if (learnOf) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
      close(descriptor);
      SetLastError(S_ISDIR(status.st_mode) ? ERROR_ACCESS_DENIED : ERROR_CANT_ACCESS_FILE);
      return INVALID_HANDLE_VALUE;
    }
  }
  const HANDLE handle = Handles().Add(descriptor);
  SetLastError(ERROR_SUCCESS);
  return handle;
}

DWORD WINAPI GetFinalPathNameByHandleW(HANDLE hFile, LPWSTR lpszFilePath, DWORD cchFilePath, DWORD dwFlags) {
  const int descriptor = DescriptorOf(hFile);
  if (descriptor < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (dwFlags != (FILE_NAME_NORMALIZED | VOLUME_NAME_DOS) || (lpszFilePath == nullptr && cchFilePath > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::error_code error;
  const std::filesystem::path native =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
  if (error) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  // A file whose name was taken from it since it was opened (removed, or replaced by another) has
  // none left to give; one that still has a name after it was read had that name.
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || status.st_nlink == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  std::wstring name = standin::WindowsPath(native);
  if (name.size() > 1 && name[1] == L':') name.insert(0, L"\\\\?\\");
  if (cchFilePath <= name.size()) return static_cast<DWORD>(name.size() + 1);
  name.copy(lpszFilePath, name.size());
  lpszFilePath[name.size()] = L'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(name.size());
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                      LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = 0;
  const int descriptor = DescriptorOf(hFile);
  if (descriptor < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToWrite > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto* bytes = static_cast<const char*>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToWrite) {
    const ssize_t written = write(descriptor, bytes + done, nNumberOfBytesToWrite - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      SetLastError(ErrorOfErrno(errno, {}));
      if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = done;
      return FALSE;
    }
    done += static_cast<DWORD>(written);
  }
  if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = done;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE hFile) {
  const int descriptor = DescriptorOf(hFile);
  if (descriptor < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (fsync(descriptor) != 0) {
    SetLastError(ErrorOfErrno(errno, {}));
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
