#include "common/WholeFile.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// A name already taken beside the target (left by another writer, or put there by anyone) is
// passed over for the next; this many taken in a row means something is wrong with the folder.
constexpr int kNamesToTry = 100;

WholeFileWrite Failed(WholeFileWrite how, DWORD osError, int cause, const std::wstring& path,
                      CFileException* error) {
  if (error != nullptr) {
    error->m_cause = cause;
    error->m_lOsError = static_cast<LONG>(osError);
    error->m_strFileName = path;
  }
  return how;
}

WholeFileWrite Failed(WholeFileWrite how, DWORD osError, const std::wstring& path, CFileException* error) {
  return Failed(how, osError, CFileException::OsErrorToException(static_cast<LONG>(osError)), path, error);
}

// A name beside the target no other writer uses: this process's id and a count of its own.
std::wstring TemporaryNameBeside(const std::wstring& path) {
  static std::atomic<unsigned> count{0};
  return path + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(count++);
}

// Makes a file of a fresh name beside the target; never opens one that was there before, nor
// follows a link.
HANDLE CreateTemporaryBeside(const std::wstring& path, std::wstring& temporary) {
  for (int attempt = 0; attempt < kNamesToTry; ++attempt) {
    temporary = TemporaryNameBeside(path);
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

WholeFileWrite WriteWholeFile(const std::wstring& path, const void* bytes, UINT size, CFileException* error) {
  std::wstring temporary;
  const HANDLE file = CreateTemporaryBeside(path, temporary);
  if (file == INVALID_HANDLE_VALUE) return Failed(WholeFileWrite::NotOpened, GetLastError(), path, error);
  DWORD written = 0;
  const bool wrote = WriteFile(file, bytes, size, &written, nullptr) != FALSE;
  const DWORD writeError = GetLastError();
  const bool closed = CloseHandle(file) != FALSE;
  if (!wrote || !closed) {
    const DWORD why = wrote ? GetLastError() : writeError;
    DeleteFileW(temporary.c_str());
    return Failed(WholeFileWrite::NotWritten, why, path, error);
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD why = GetLastError();
    DeleteFileW(temporary.c_str());
    // Whatever stopped the new file taking the old one's place, the old one is there and kept.
    return Failed(WholeFileWrite::NotWritten, why, CFileException::accessDenied, path, error);
  }
  return WholeFileWrite::Written;
}

WholeFileWrite WriteWholeFile(const std::wstring& path, CMemFile& memory, CFileException* error) {
  std::vector<BYTE> bytes(static_cast<std::size_t>(memory.GetLength()));
  memory.SeekToBegin();
  if (!bytes.empty()) memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return WriteWholeFile(path, bytes.data(), static_cast<UINT>(bytes.size()), error);
}
