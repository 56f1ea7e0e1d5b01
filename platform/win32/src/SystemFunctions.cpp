// File attributes, the temporary folder, and process and thread ids.

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <winbase.h>
#include <winerror.h>

#include <filesystem>
#include <string>

#include "standin/SimHome.h"
#include "standin/Utf8.h"

DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName) {
  if (lpFileName == nullptr || *lpFileName == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::filesystem::path path = standin::NativePath(lpFileName);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    std::error_code error;
    const bool folderExists = std::filesystem::is_directory(path.parent_path(), error);
    SetLastError(folderExists || path.parent_path().empty() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (access(path.c_str(), W_OK) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  const std::filesystem::path folder = standin::SimHomeFolder() / "Temp";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::wstring path = standin::FromUtf8(folder.string()) + L"/";
  // Too small a buffer gets nothing and learns the size it needs, NUL included.
  if (lpBuffer == nullptr || nBufferLength <= path.size()) return static_cast<DWORD>(path.size() + 1);
  path.copy(lpBuffer, path.size());
  lpBuffer[path.size()] = L'\0';
  return static_cast<DWORD>(path.size());
}

DWORD WINAPI GetCurrentProcessId() {
  return static_cast<DWORD>(getpid());
}

DWORD WINAPI GetCurrentThreadId() {
  return static_cast<DWORD>(syscall(SYS_gettid));
}
