/*
 * Creates folders and gets and sets the process's current folder from Windows paths, reporting
 * each outcome through SetLastError, including ERROR_SUCCESS on success.
 */
#include <standin/SimHome.h>
#include <winbase.h>
#include <winerror.h>

#include <filesystem>
#include <system_error>

BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  if (lpPathName == nullptr || lpPathName[0] == L'\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::filesystem::path path = standin::NativePath(lpPathName);
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  // A trailing separator names the same folder, so the parent is taken without it.
  const std::filesystem::path folder = path.has_filename() ? path : path.parent_path();
  const std::filesystem::path parent = folder.parent_path();
  // An empty parent means a single relative name, which is made in the current folder. For a path
  // ending in a separator, such as a/b/, the folder is a/b and the parent is a, which must already
  // be a folder.
  if (!parent.empty() && !std::filesystem::is_directory(parent, error)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (!std::filesystem::create_directory(folder, error)) {
    // When create_directory returns false without an error, the folder appeared after the
    // existence check above.
    SetLastError(error ? ERROR_ACCESS_DENIED : ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI SetCurrentDirectoryW(LPCWSTR lpPathName) {
  if (lpPathName == nullptr || lpPathName[0] == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::error_code error;
  const std::filesystem::path path = standin::NativePath(lpPathName);
  if (!std::filesystem::is_directory(path, error)) {
    SetLastError(std::filesystem::exists(path, error) ? ERROR_DIRECTORY : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::filesystem::current_path(path, error);
  if (error) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// As Windows does: the length without the NUL when the folder fits, else the buffer size needed.
DWORD WINAPI GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::error_code error;
  const std::wstring folder = standin::WidePath(std::filesystem::current_path(error));
  if (error) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  // With a current folder of four characters, a buffer of 4 gets 5 back and nothing written. A
  // buffer of 5 gets the text and its NUL, and the call returns 4.
  if (lpBuffer == nullptr || nBufferLength <= folder.size()) return static_cast<DWORD>(folder.size() + 1);
  folder.copy(lpBuffer, folder.size());
  lpBuffer[folder.size()] = L'\0';
  return static_cast<DWORD>(folder.size());
}
