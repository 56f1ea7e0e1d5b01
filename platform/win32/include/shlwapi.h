#pragma once
// Path and string helpers of the shell's light-weight utility library. Both '\' and '/' count as
// separators, so Windows-style paths and this machine's paths mix; separators added are '\'.
// Buffers are MAX_PATH characters, as on Windows.

#include <windef.h>

// The functions have C linkage, as on Windows, so a module can also be asked for them by name.
extern "C" {

BOOL WINAPI PathFileExistsW(LPCWSTR pszPath);
LPWSTR WINAPI PathAddBackslashW(LPWSTR pszPath);
BOOL WINAPI PathAppendW(LPWSTR pszPath, LPCWSTR pszMore);
BOOL WINAPI PathRemoveFileSpecW(LPWSTR pszPath);
BOOL WINAPI PathCanonicalizeW(LPWSTR pszBuf, LPCWSTR pszPath);
BOOL WINAPI PathRelativePathToW(LPWSTR pszPath, LPCWSTR pszFrom, DWORD dwAttrFrom, LPCWSTR pszTo,
                                DWORD dwAttrTo);
// Case-insensitive search; null when not found.
LPWSTR WINAPI StrStrIW(LPCWSTR pszFirst, LPCWSTR pszSrch);

}  // extern "C"
