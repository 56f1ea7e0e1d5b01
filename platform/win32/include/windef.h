#pragma once
// Base types of the Windows API as the stand-in defines them. Widths follow Windows (LLP64):
// LONG and DWORD are 32 bits. WCHAR is the compiler's wchar_t (32 bits here); text that crosses a
// byte boundary is converted to UTF-16LE explicitly by whoever writes the bytes.

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef std::int16_t SHORT;
typedef std::uint16_t USHORT;
typedef int INT;
typedef unsigned int UINT;
typedef char CHAR;
typedef wchar_t WCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef const BYTE* LPCBYTE;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
// An HRESULT is signed, so failure codes, which have the top bit set, are negative.
typedef LONG HRESULT;
typedef DWORD LCID;
typedef void* HANDLE;

// Each handle points to its own never-defined struct, so an HWND cannot be passed where an HKEY is
// expected; the macro is undefined after use.
#define DECLARE_STANDIN_HANDLE(name) \
  struct name##__;                   \
  typedef struct name##__* name
DECLARE_STANDIN_HANDLE(HWND);
DECLARE_STANDIN_HANDLE(HKEY);
DECLARE_STANDIN_HANDLE(HINSTANCE);
DECLARE_STANDIN_HANDLE(HMENU);
DECLARE_STANDIN_HANDLE(HICON);
DECLARE_STANDIN_HANDLE(HBITMAP);
DECLARE_STANDIN_HANDLE(HDC);
#undef DECLARE_STANDIN_HANDLE
// HMODULE and HINSTANCE are one type and pass for each other.
typedef HINSTANCE HMODULE;
typedef HKEY* PHKEY;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
// Equal only when Data1, Data2, Data3 and all eight Data4 bytes match.
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

struct POINT {
  LONG x;
  LONG y;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
struct SIZE {
  LONG cx;
  LONG cy;
};

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// For 0x12345678, LOWORD gives 0x5678 and HIWORD 0x1234; bits above 32 are dropped.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
// MAKELONG(0x5678, 0x1234) gives 0x12345678; each part is cut to 16 bits and b goes to the high
// half.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))

#define WINAPI
#define CALLBACK
// Gives C linkage and an HRESULT result; the calling-convention markers around it expand to
// nothing.
#define STDAPI extern "C" HRESULT
#define STDMETHODCALLTYPE
