// The shell's light-weight path and string helpers. Paths may mix '\' and '/'; what these add is
// '\', which the file-facing stand-ins read as a separator too.

#include <shlwapi.h>
#include <winbase.h>

#include <cwctype>
#include <filesystem>
#include <string>

#include "standin/NoCase.h"
#include "PathText.h"
#include "standin/SimHome.h"

using standin::IsPathSeparator;
using standin::PathComponents;
using standin::PathRootLength;

namespace {

// Copies text and its terminator into a caller buffer of MAX_PATH characters. Text of MAX_PATH
// characters or more leaves out untouched and returns false.
bool Store(const std::wstring& text, LPWSTR out) {
  if (text.size() >= MAX_PATH) return false;
  text.copy(out, text.size());
  out[text.size()] = L'\0';
  return true;
}

// Canonical rejoins the parts with the first separator the path already uses, so "a/b/../c" keeps
// '/'. A path with no separator gets '\'.
wchar_t SeparatorOf(std::wstring_view path) {
  for (wchar_t ch : path)
    if (IsPathSeparator(ch)) return ch;
  return L'\\';
}

// Drops "." parts and lets ".." remove the previous kept part, never climbing above the root:
// "C:\a\..\..\b" gives "C:\b". Repeated separators vanish because PathComponents skips empty
// names. A trailing separator survives when any part is kept, and an empty result becomes "\".
std::wstring Canonical(std::wstring_view path) {
  const std::size_t root = PathRootLength(path);
  const wchar_t separator = SeparatorOf(path);
  std::vector<std::wstring> kept;
  for (auto& name : PathComponents(path)) {
    if (name == L".") continue;
    if (name == L"..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(std::move(name));
  }
  std::wstring result(path.substr(0, root));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) result.push_back(separator);
    result += kept[i];
  }
  if (!kept.empty() && IsPathSeparator(path.back())) result.push_back(separator);
  return result.empty() ? std::wstring(1, L'\\') : result;
}

}  // namespace

BOOL WINAPI PathFileExistsW(LPCWSTR pszPath) {
  if (pszPath == nullptr || *pszPath == L'\0') return FALSE;
  std::error_code error;
  return std::filesystem::exists(standin::NativePath(pszPath), error) ? TRUE : FALSE;
}

// Returns a pointer to the terminator, which follows the added '\' when one was added. An empty
// string gets no '\'. A string whose new length would reach MAX_PATH is left unchanged, and null
// is returned.
LPWSTR WINAPI PathAddBackslashW(LPWSTR pszPath) {
  if (pszPath == nullptr) return nullptr;
  std::size_t length = std::wcslen(pszPath);
  if (length > 0 && !IsPathSeparator(pszPath[length - 1])) {
    if (length + 1 >= MAX_PATH) return nullptr;
    pszPath[length++] = L'\\';
    pszPath[length] = L'\0';
  }
  return pszPath + length;
}

BOOL WINAPI PathAppendW(LPWSTR pszPath, LPCWSTR pszMore) {
  if (pszPath == nullptr || pszMore == nullptr) return FALSE;
  std::wstring combined(pszPath);
  std::wstring_view more(pszMore);
  while (!more.empty() && IsPathSeparator(more.front())) more.remove_prefix(1);
  if (!combined.empty() && !more.empty() && !IsPathSeparator(combined.back())) combined.push_back(L'\\');
  combined += more;
  // The joined path is canonicalized, so "C:\a" plus "..\b" gives "C:\b". If the result does not
  // fit, pszPath keeps its old text.
  return Store(Canonical(combined), pszPath) ? TRUE : FALSE;
}

BOOL WINAPI PathRemoveFileSpecW(LPWSTR pszPath) {
  if (pszPath == nullptr) return FALSE;
  const std::wstring_view path(pszPath);
  const std::size_t root = PathRootLength(path);
  const std::size_t last = path.find_last_of(L"\\/");
  // The cut falls at the last separator after the root, or else at the root's end. "C:\a\b"
  // becomes "C:\a", and "C:\a" becomes "C:\". "C:\" returns FALSE because nothing follows the
  // root.
  const std::size_t cut = last != std::wstring_view::npos && last >= root ? last : root;
  if (cut >= path.size()) return FALSE;
  pszPath[cut] = L'\0';
  return TRUE;
}

BOOL WINAPI PathCanonicalizeW(LPWSTR pszBuf, LPCWSTR pszPath) {
  if (pszBuf == nullptr || pszPath == nullptr) return FALSE;
  // On overflow the buffer is emptied, not left holding its earlier text.
  if (!Store(Canonical(pszPath), pszBuf)) {
    pszBuf[0] = L'\0';
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI PathRelativePathToW(LPWSTR pszPath, LPCWSTR pszFrom, DWORD dwAttrFrom, LPCWSTR pszTo,
                                DWORD dwAttrTo) {
  if (pszPath == nullptr || pszFrom == nullptr || pszTo == nullptr) return FALSE;
  pszPath[0] = L'\0';
  const std::wstring_view from(pszFrom);
  const std::wstring_view to(pszTo);
  std::wstring fromRoot(from.substr(0, PathRootLength(from)));
  std::wstring toRoot(to.substr(0, PathRootLength(to)));
  // Roots are compared with '/' read as '\', so "C:/" and "c:\" match. A relative from path has an
  // empty root and never relates.
  for (auto* root : {&fromRoot, &toRoot})
    for (wchar_t& ch : *root)
      if (ch == L'/') ch = L'\\';
  // Only paths below one root relate.
  if (fromRoot.empty() || !standin::EqualNoCase(fromRoot, toRoot)) return FALSE;
  std::vector<std::wstring> fromFolder = PathComponents(from);
  // When the from path is not a folder, only its folder counts. The to path's own last name is
  // still appended; only the common-prefix search stops before it.
  if ((dwAttrFrom & FILE_ATTRIBUTE_DIRECTORY) == 0 && !fromFolder.empty()) fromFolder.pop_back();
  const std::vector<std::wstring> target = PathComponents(to);
  const std::size_t targetFolderSize =
      (dwAttrTo & FILE_ATTRIBUTE_DIRECTORY) == 0 && !target.empty() ? target.size() - 1 : target.size();
  std::size_t common = 0;
  while (common < fromFolder.size() && common < targetFolderSize &&
         standin::EqualNoCase(fromFolder[common], target[common]))
    ++common;
  std::wstring relative;
  // Worked example: from folder "C:\a\b" to file "C:\a\c\f.txt" gives common 1 and one ".." for
  // "b". Appending "\c\f.txt" then yields "..\c\f.txt". From "C:\a" the result would be
  // ".\c\f.txt".
  if (common == fromFolder.size()) {
    relative = L".";
  } else {
    for (std::size_t i = common; i < fromFolder.size(); ++i) relative += i == common ? L".." : L"\\..";
  }
  for (std::size_t i = common; i < target.size(); ++i) relative += L"\\" + target[i];
  return Store(relative, pszPath) ? TRUE : FALSE;
}

LPWSTR WINAPI StrStrIW(LPCWSTR pszFirst, LPCWSTR pszSrch) {
  if (pszFirst == nullptr || pszSrch == nullptr) return nullptr;
  const std::wstring_view haystack(pszFirst);
  const std::wstring_view needle(pszSrch);
  if (needle.size() > haystack.size()) return nullptr;
  // Tries every start position and compares each window ignoring case. An empty needle matches at
  // the first character.
  for (std::size_t at = 0; at + needle.size() <= haystack.size(); ++at)
    if (standin::EqualNoCase(haystack.substr(at, needle.size()), needle))
      return const_cast<LPWSTR>(pszFirst + at);
  return nullptr;
}
