// Special folders under the simulator's home, made when first asked for, and the folder
// browser, in which the user driver picks the folder.

#include <shlobj.h>
#include <winbase.h>
#include <winerror.h>
#include <winuser.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "standin/SimHome.h"
#include "standin/Transcript.h"
#include "standin/UserDriver.h"
#include "standin/Utf8.h"

namespace {

// Maps a CSIDL to its folder under the simulator's home. The flag bits such as CSIDL_FLAG_CREATE
// are masked off first, so CSIDL_APPDATA | CSIDL_FLAG_CREATE still gives AppData/Roaming. Any
// other id has no folder here.
std::optional<std::filesystem::path> FolderOf(int csidl) {
  switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_PERSONAL:
      return std::filesystem::path("Documents");
    case CSIDL_APPDATA:
      return std::filesystem::path("AppData") / "Roaming";
    case CSIDL_LOCAL_APPDATA:
      return std::filesystem::path("AppData") / "Local";
    case CSIDL_COMMON_APPDATA:
      return std::filesystem::path("ProgramData");
    default:
      return std::nullopt;
  }
}

// The folder's path, made if missing; nothing for a folder this machine does not have.
std::optional<std::wstring> SpecialFolder(int csidl) {
  const auto relative = FolderOf(csidl);
  if (!relative) return std::nullopt;
  const std::filesystem::path folder = standin::SimHomeFolder() / *relative;
  std::error_code error;
  // The folder is made on every call, whether or not the caller asked for creation. If it cannot
  // be made, the folder counts as absent.
  std::filesystem::create_directories(folder, error);
  if (error) return std::nullopt;
  std::wstring path = standin::FromUtf8(folder.string());
  // Callers copy into MAX_PATH-wide buffers. A path of MAX_PATH characters or more would leave no
  // room for its NUL, so it is treated as absent.
  if (path.size() >= MAX_PATH) return std::nullopt;
  return path;
}

// Writes the path and its NUL into `out`. This relies on the buffer holding MAX_PATH characters,
// and SpecialFolder hands out only paths shorter than that.
void CopyPath(const std::wstring& path, LPWSTR out) {
  path.copy(out, path.size());
  out[path.size()] = L'\0';
}

// An item list here holds one item, the folder's path with its NUL, then the zero terminator.
constexpr std::size_t kCountSize = sizeof(USHORT);

// The item list of a path (freed with ILFree or CoTaskMemFree); null when out of memory.
PIDLIST_ABSOLUTE NewIdList(const std::wstring& path) {
  // Example: a 10-character path needs 11 * sizeof(WCHAR) text bytes, and the item adds the 2-byte
  // count. calloc's extra kCountSize zero bytes end the list.
  const std::size_t textBytes = (path.size() + 1) * sizeof(WCHAR);
  const std::size_t itemBytes = kCountSize + textBytes;
  auto* bytes = static_cast<BYTE*>(std::calloc(itemBytes + kCountSize, 1));
  if (bytes == nullptr) return nullptr;
  // The count includes its own two bytes, as SHGetPathFromIDListW expects when it subtracts
  // kCountSize.
  const auto count = static_cast<USHORT>(itemBytes);
  std::memcpy(bytes, &count, kCountSize);
  std::memcpy(bytes + kCountSize, path.c_str(), textBytes);
  return reinterpret_cast<PIDLIST_ABSOLUTE>(bytes);
}

// A driver that keeps naming something that is not a folder is stopped after this many answers.
constexpr int kMaxRounds = 100;

// A missing path and a file that is not a directory both count as not a folder.
bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Strips trailing slashes or backslashes but keeps a lone one, so "/data/" becomes "/data" and "/"
// stays "/".
std::wstring WithoutTrailingSeparator(std::wstring path) {
  while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

}  // namespace

// Writes the folder, made if missing, into pszPath. The window, token and flags are ignored. An
// unknown CSIDL or a folder that cannot be made gives E_INVALIDARG and an empty string.
HRESULT WINAPI SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR pszPath) {
  if (pszPath == nullptr) return E_INVALIDARG;
  pszPath[0] = L'\0';
  const auto path = SpecialFolder(csidl);
  if (!path) return E_INVALIDARG;
  CopyPath(*path, pszPath);
  return S_OK;
}

// Does the same lookup as SHGetFolderPathW but answers TRUE or FALSE. The create flag is ignored
// since the folder is made anyway.
BOOL WINAPI SHGetSpecialFolderPathW(HWND, LPWSTR pszPath, int csidl, BOOL) {
  if (pszPath == nullptr) return FALSE;
  pszPath[0] = L'\0';
  const auto path = SpecialFolder(csidl);
  if (!path) return FALSE;
  CopyPath(*path, pszPath);
  return TRUE;
}

// Hands out an item list built by NewIdList, for the caller to free with ILFree. *ppidl stays null
// on every failure.
HRESULT WINAPI SHGetSpecialFolderLocation(HWND, int csidl, PIDLIST_ABSOLUTE* ppidl) {
  if (ppidl == nullptr) return E_INVALIDARG;
  *ppidl = nullptr;
  const auto path = SpecialFolder(csidl);
  if (!path) return E_INVALIDARG;
  *ppidl = NewIdList(*path);
  return *ppidl != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Reads back only the one-item lists NewIdList builds. The count, less its own bytes, must be a
// whole number of characters and no more than MAX_PATH of them. Example: a count of 2 + 11 *
// sizeof(WCHAR) gives 11 units, the 10 characters and the NUL. The last unit is forced to NUL so
// the buffer always ends in one.
BOOL WINAPI SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath) {
  if (pidl == nullptr || pszPath == nullptr) return FALSE;
  pszPath[0] = L'\0';
  const auto* bytes = reinterpret_cast<const BYTE*>(pidl);
  USHORT count = 0;
  std::memcpy(&count, bytes, kCountSize);
  if (count <= kCountSize || (count - kCountSize) % sizeof(WCHAR) != 0) return FALSE;
  const std::size_t units = (count - kCountSize) / sizeof(WCHAR);
  if (units > MAX_PATH) return FALSE;
  std::memcpy(pszPath, bytes + kCountSize, units * sizeof(WCHAR));
  pszPath[units - 1] = L'\0';
  return TRUE;
}

// The list came from calloc in NewIdList, so it goes back to free.
void WINAPI ILFree(PIDLIST_ABSOLUTE pidl) {
  std::free(pidl);
}

// Asks the user driver for a folder, with Cancel as the default. With no driver installed, the
// answer is Cancel and null comes back at once. Cancel or an empty answer also returns null.
PIDLIST_ABSOLUTE WINAPI SHBrowseForFolderW(LPBROWSEINFOW lpbi) {
  if (lpbi == nullptr) return nullptr;
  standin::Question question;
  question.kind = standin::QuestionKind::kFileDialog;
  question.caption =
      lpbi->lpszTitle != nullptr && *lpbi->lpszTitle != L'\0' ? lpbi->lpszTitle : L"Browse For Folder";
  question.choices = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
  question.defaultId = IDCANCEL;
  for (int round = 0; round < kMaxRounds; ++round) {
    standin::TranscriptWrite(L"BrowseForFolder", question.caption);
    const standin::Answer answer = standin::AskUser(question);
    if (answer.id != IDOK || answer.text.empty()) {
      standin::TranscriptWrite(L"BrowseForFolder", L"[Cancel]");
      return nullptr;
    }
    const std::wstring folder = WithoutTrailingSeparator(answer.text);
    // A name that is not a folder, or is too long for MAX_PATH, is logged and asked again. This
    // repeats for at most kMaxRounds answers.
    if (!IsFolder(folder) || folder.size() >= MAX_PATH) {
      standin::TranscriptWrite(L"BrowseForFolder", answer.text + L": it is not a folder");
      continue;
    }
    standin::TranscriptWrite(L"BrowseForFolder", L"[" + folder + L"]");
    if (lpbi->pszDisplayName != nullptr) {
      // The display name is the last path component. With no separator, npos + 1 wraps to 0, so
      // the whole answer is used. It is shorter than MAX_PATH because the folder is.
      const std::wstring name = folder.substr(folder.find_last_of(L"\\/") + 1);
      name.copy(lpbi->pszDisplayName, name.size());
      lpbi->pszDisplayName[name.size()] = L'\0';
    }
    return NewIdList(folder);
  }
  // Reached only after kMaxRounds answers, none of them a folder; this counts as a cancel.
  standin::TranscriptWrite(L"BrowseForFolder",
                           question.caption + L": the browser does not close; it is cancelled");
  return nullptr;
}
