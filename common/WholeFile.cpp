#include "common/WholeFile.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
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

// The target's folder, its separator included ("" for a bare name).
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t split = path.find_last_of(L"\\/");
  return split == std::wstring::npos ? std::wstring() : path.substr(0, split + 1);
}

// The start of the names of this machine's temporaries of `path`: a mark of ours and a hash
// (FNV-1a) of the machine's and the target's names. The name's length does not grow with the
// target's, so a target as long as the folder allows can be saved; the machine's name keeps a
// writer on another machine sharing the folder, whose processes cannot be seen from here, from
// being taken for one that is gone.
std::wstring TemporaryPrefix(const std::wstring& path) {
  WCHAR machine[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  if (!GetComputerNameW(machine, &size)) machine[0] = L'\0';
  std::uint32_t hash = 2166136261u;
  for (const std::wstring& part :
       {std::wstring(machine), std::wstring(L"\\"), path.substr(FolderOf(path).size())})
    for (const wchar_t unit : part) hash = (hash ^ static_cast<std::uint32_t>(unit)) * 16777619u;
  wchar_t hex[9] = {};
  std::swprintf(hex, 9, L"%08x", static_cast<unsigned>(hash));
  return L".~tess-" + std::wstring(hex) + L"-";
}

// The process id in a temporary's name after its prefix ("<id>-<count>"), or 0 when the rest is
// not of that form.
DWORD WriterOf(const std::wstring& rest) {
  const std::size_t dash = rest.find(L'-');
  if (dash == 0 || dash == std::wstring::npos || dash + 1 == rest.size() || dash > 10) return 0;
  std::uint64_t writer = 0;
  for (std::size_t at = 0; at < rest.size(); ++at) {
    if (at == dash) continue;
    if (rest[at] < L'0' || rest[at] > L'9') return 0;
    if (at < dash) writer = writer * 10 + static_cast<std::uint64_t>(rest[at] - L'0');
  }
  return writer > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(writer);
}

bool HasEnded(DWORD process) {
  if (process == GetCurrentProcessId()) return false;
  const HANDLE opened = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (opened == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;  // else not ours to see
  DWORD exitCode = STILL_ACTIVE;
  const bool ended = GetExitCodeProcess(opened, &exitCode) && exitCode != STILL_ACTIVE;
  CloseHandle(opened);
  return ended;
}

// Removes the temporaries of `path` that saves on this machine left when they were stopped
// before they could (a process killed, a machine that lost power): plain files under a name of
// ours whose process has ended. Nothing else is touched, a link at such a name neither.
void RemoveLeftTemporaries(const std::wstring& path) {
  const std::wstring folder = FolderOf(path);
  const std::wstring prefix = TemporaryPrefix(path);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + prefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        name.compare(0, prefix.size(), prefix) != 0)
      continue;
    const DWORD writer = WriterOf(name.substr(prefix.size()));
    if (writer != 0 && HasEnded(writer)) DeleteFileW((folder + name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Makes a file of a fresh name beside the target; never opens one that was there before, nor
// follows a link.
HANDLE CreateTemporaryBeside(const std::wstring& path, std::wstring& temporary) {
  const std::wstring stem =
      FolderOf(path) + TemporaryPrefix(path) + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (int count = 0; count < kNamesToTry; ++count) {
    temporary = stem + std::to_wstring(count);
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// The file a save of the user's `path` reaches, named as Windows names it: the file a link there
// leads to, so that the link stays and the file it leads to is the one saved; `path` itself when
// no file can be opened there (none yet, a link leading nowhere, a folder).
std::wstring FileReached(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::wstring reached(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, reached.data(), static_cast<DWORD>(reached.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= reached.size()) {  // the size a longer name needs
    reached.resize(length);
    length = GetFinalPathNameByHandleW(file, reached.data(), static_cast<DWORD>(reached.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  CloseHandle(file);
  if (length == 0 || length >= reached.size()) return path;
  reached.resize(length);
  return reached;
}

bool MoveIntoPlace(const std::wstring& temporary, const std::wstring& path) {
  return MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
         FALSE;
}

enum class Placed {
  InPlace,
  NotPlaced,   // the earlier file, if any, is at the target's name as it was
  LeftBeside,  // the name is empty and the temporary is the one whole file: it must stay
};

// Puts the whole temporary in the target's place: over the file there, keeping its attributes
// and access rights, or as a new file; either way on the disk when it returns. A replacement that
// fails leaves the files where Windows documents: both as they were, or the old file gone (or
// under a name Windows chose) and the new one still beside, which then goes in its place.
Placed PutInPlace(const std::wstring& temporary, const std::wstring& path) {
  if (ReplaceFileW(path.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                   nullptr))
    return Placed::InPlace;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:  // no file to replace yet
      return MoveIntoPlace(temporary, path) ? Placed::InPlace : Placed::NotPlaced;
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
      return MoveIntoPlace(temporary, path) ? Placed::InPlace : Placed::LeftBeside;
    default:
      return Placed::NotPlaced;
  }
}

}  // namespace

WholeFileWrite WriteWholeFile(const std::wstring& path, const void* bytes, UINT size, NameGivenBy namedBy,
                              CFileException* error) {
  const std::wstring target = namedBy == NameGivenBy::User ? FileReached(path) : path;
  RemoveLeftTemporaries(target);
  std::wstring temporary;
  const HANDLE file = CreateTemporaryBeside(target, temporary);
  if (file == INVALID_HANDLE_VALUE) return Failed(WholeFileWrite::NotOpened, GetLastError(), path, error);
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes, size, &written, nullptr) != FALSE && FlushFileBuffers(file) != FALSE;
  const DWORD writeError = GetLastError();
  const bool closed = CloseHandle(file) != FALSE;
  if (!wrote || !closed) {
    const DWORD why = wrote ? GetLastError() : writeError;
    DeleteFileW(temporary.c_str());
    return Failed(WholeFileWrite::NotWritten, why, path, error);
  }
  const Placed placed = PutInPlace(temporary, target);
  if (placed == Placed::InPlace) return WholeFileWrite::Written;
  const DWORD why = GetLastError();
  if (placed == Placed::NotPlaced) DeleteFileW(temporary.c_str());
  return Failed(WholeFileWrite::NotWritten, why, CFileException::accessDenied, path, error);
}

WholeFileWrite WriteWholeFile(const std::wstring& path, CMemFile& memory, NameGivenBy namedBy,
                              CFileException* error) {
  std::vector<BYTE> bytes(static_cast<std::size_t>(memory.GetLength()));
  memory.SeekToBegin();
  if (!bytes.empty()) memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return WriteWholeFile(path, bytes.data(), static_cast<UINT>(bytes.size()), namedBy, error);
}
