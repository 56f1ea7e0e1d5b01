// File attributes, the temporary folder, process and thread ids, and the machine's name.

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <winbase.h>
#include <winerror.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "standin/SimHome.h"
#include "standin/Utf8.h"

// Turns a stat of the native path into attributes. A directory gets FILE_ATTRIBUTE_DIRECTORY,
// anything else FILE_ATTRIBUTE_ARCHIVE, and READONLY is added when this process cannot write to
// it.
DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName) {
  if (lpFileName == nullptr || *lpFileName == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::filesystem::path path = standin::NativePath(lpFileName);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    std::error_code error;
    // Picks between the two Windows errors. ERROR_FILE_NOT_FOUND is set when the parent folder
    // exists or the name has no parent; ERROR_PATH_NOT_FOUND is set otherwise.
    const bool folderExists = std::filesystem::is_directory(path.parent_path(), error);
    SetLastError(folderExists || path.parent_path().empty() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (access(path.c_str(), W_OK) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

// Gives the Temp folder under the simulator's home, with a trailing slash; a failure to make it is
// ignored. On success the count leaves out the NUL, e.g. 13 for a 13-character path, while a
// buffer of 13 or fewer gets 14.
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

// Uses the host name up to its first dot, upper-cased and cut to MAX_COMPUTERNAME_LENGTH, so
// "build-01.lab" becomes "BUILD-01". *nSize comes in as the buffer size. It goes back as the
// name's length, or as the size needed along with ERROR_BUFFER_OVERFLOW.
BOOL WINAPI GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize) {
  if (nSize == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char host[256] = {};
  // Passing sizeof host - 1 keeps the last byte zero, so the loop finds an end even if the name
  // was truncated.
  gethostname(host, sizeof host - 1);
  std::wstring name;
  for (const char* at = host; *at != '\0' && *at != '.' && name.size() < MAX_COMPUTERNAME_LENGTH; ++at)
    name += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(*at)));
  if (lpBuffer == nullptr || *nSize <= name.size()) {
    *nSize = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  name.copy(lpBuffer, name.size());
  lpBuffer[name.size()] = L'\0';
  *nSize = static_cast<DWORD>(name.size());
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD WINAPI GetCurrentThreadId() {
  return static_cast<DWORD>(syscall(SYS_gettid));
}
