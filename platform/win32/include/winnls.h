#pragma once
// Code-page conversions. The ANSI code pages (CP_ACP, CP_THREAD_ACP) are Windows-1252 here.

#include <windef.h>

// The functions have C linkage, as on Windows, so a module can also be asked for them by name.
extern "C" {

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

typedef BOOL* LPBOOL;

// cbMultiByte / cchWideChar of -1 converts up to and including the terminating NUL; an output size
// of 0 asks for the size needed. Characters 1252 cannot hold become '?' (or lpDefaultChar).
int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar);
int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar);

}  // extern "C"
