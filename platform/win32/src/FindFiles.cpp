/*
 * Lists the entries of a folder whose names match a wildcard pattern, in the manner of the Windows
 * find calls. FindFirstFileW reads and describes every match at once, hands out one, and stores
 * the rest under a new handle. FindNextFileW hands out the stored matches until none are left, and
 * FindClose drops them. Matches are taken from the back of the list, so they come in the reverse
 * of the order the folder was read. Entries are described with lstat, so links and other special
 * files are reported as reparse points rather than followed.
 */
#include <standin/SimHome.h>
#include <sys/stat.h>
#include <winbase.h>
#include <winerror.h>

#include <cstdint>
#include <cwctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "HandleTable.h"

namespace {

// The matches not yet given of each search. Other handles are multiples of four or leave a
// remainder of two or three; a search's leaves one.
standin::HandleTable<std::vector<WIN32_FIND_DATAW>>& Searches() {
  static standin::HandleTable<std::vector<WIN32_FIND_DATAW>> searches(0x101);
  return searches;
}

// Whether `name` matches `pattern` (`*` any run, `?` one character), letter case aside.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
  // On a mismatch after a *, the * swallows one more character of the name and matching resumes
  // after it. For a*c against abc, b fails against c, the * takes b, and c then matches.
  std::size_t p = 0, n = 0, star = std::wstring_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == L'?' || std::towupper(pattern[p]) == std::towupper(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

// The reparse tag Windows gives what is neither a plain file nor a folder; 0 for those two.
DWORD ReparseTagOf(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFLNK:
      return IO_REPARSE_TAG_SYMLINK;
    case S_IFIFO:
      return IO_REPARSE_TAG_LX_FIFO;
    case S_IFCHR:
      return IO_REPARSE_TAG_LX_CHR;
    case S_IFBLK:
      return IO_REPARSE_TAG_LX_BLK;
    case S_IFSOCK:
      return IO_REPARSE_TAG_AF_UNIX;
    default:
      return 0;
  }
}

bool Describe(const std::filesystem::path& path, const std::wstring& name, WIN32_FIND_DATAW& found) {
  struct stat status {};
  // Names of MAX_PATH characters or more are left out, so the zeroed cFileName always keeps room
  // for its terminating NUL.
  if (name.size() >= MAX_PATH || lstat(path.c_str(), &status) != 0) return false;
  found = {};
  // dwReserved0 carries the reparse tag, as Windows fills it for reparse points.
  found.dwReserved0 = ReparseTagOf(status.st_mode);
  found.dwFileAttributes = found.dwReserved0 != 0    ? FILE_ATTRIBUTE_REPARSE_POINT
                           : S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY
                                                     : FILE_ATTRIBUTE_ARCHIVE;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  found.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  name.copy(found.cFileName, name.size());
  return true;
}

}  // namespace

HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  if (lpFileName == nullptr || lpFindFileData == nullptr || lpFileName[0] == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring_view whole(lpFileName);
  const std::size_t split = whole.find_last_of(L"\\/");
  const std::wstring_view pattern = split == std::wstring_view::npos ? whole : whole.substr(split + 1);
  const std::filesystem::path folder = split == std::wstring_view::npos
                                           ? std::filesystem::path(".")
                                           : standin::NativePath(whole.substr(0, split + 1));
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::vector<WIN32_FIND_DATAW> matches;
  // directory_iterator never yields . or .., so they are never among the matches.
  for (const std::filesystem::directory_iterator end; entries != end; entries.increment(error)) {
    const std::wstring name = standin::WidePath(entries->path().filename());
    WIN32_FIND_DATAW found;
    if (Matches(pattern, name) && Describe(entries->path(), name, found)) matches.push_back(found);
  }
  if (matches.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *lpFindFileData = matches.back();
  matches.pop_back();
  const HANDLE handle = Searches().Add(std::move(matches));
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  bool given = false;
  const auto giveNext = [&](std::vector<WIN32_FIND_DATAW>& left) {
    if (left.empty()) return;
    *lpFindFileData = left.back();
    left.pop_back();
    given = true;
  };
  // With runs giveNext only for a known handle. A search that has been emptied keeps its handle
  // until FindClose.
  if (lpFindFileData == nullptr || !Searches().With(hFindFile, giveNext)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!given) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI FindClose(HANDLE hFindFile) {
  if (!Searches().Take(hFindFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
