#pragma once
// Kernel services: last error, handles, named file mappings, modules, file attributes, time.

#include <windef.h>

#include <cstdarg>

// The functions have C linkage, as on Windows, so a module can also be asked for them by name.
extern "C" {

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD dwErrCode);
BOOL WINAPI CloseHandle(HANDLE hObject);

// File mappings. Only mappings backed by the paging file (INVALID_HANDLE_VALUE) exist here; they
// are shared by name within the process and live while a handle or a view refers to them.
#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define SEC_COMMIT 0x08000000
#define FILE_MAP_COPY 0x0001
#define FILE_MAP_WRITE 0x0002
#define FILE_MAP_READ 0x0004
#define FILE_MAP_ALL_ACCESS 0x000F001F

HANDLE WINAPI CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect,
                                 DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName);
HANDLE WINAPI OpenFileMappingW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
LPVOID WINAPI MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                            DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
BOOL WINAPI UnmapViewOfFile(LPCVOID lpBaseAddress);

// What VirtualQuery tells of the pages at an address. Only mapped views are known here; a view
// spans whole pages, the part beyond the mapping's size zero.
#define MEM_COMMIT 0x00001000
#define MEM_FREE 0x00010000
#define MEM_MAPPED 0x00040000

typedef struct _MEMORY_BASIC_INFORMATION {
  PVOID BaseAddress;
  PVOID AllocationBase;
  DWORD AllocationProtect;
  SIZE_T RegionSize;
  DWORD State;
  DWORD Protect;
  DWORD Type;
} MEMORY_BASIC_INFORMATION, *PMEMORY_BASIC_INFORMATION;

SIZE_T WINAPI VirtualQuery(LPCVOID lpAddress, PMEMORY_BASIC_INFORMATION lpBuffer, SIZE_T dwLength);

// Modules: shared libraries loaded with the dynamic loader. A path may use either separator; a
// name ending in ".dll" also finds the ".so" of the same name.
// Windows declares FARPROC as returning INT_PTR; here it is void (*)(), the one function type
// GCC lets code cast to its real signature without -Wcast-function-type.
typedef void(WINAPI* FARPROC)();

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);
BOOL WINAPI FreeLibrary(HMODULE hLibModule);
FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);
BOOL WINAPI GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule);
DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);

// Files.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400

DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName);
// Makes one folder; its parent must exist. Fails with ERROR_ALREADY_EXISTS when the name is taken
// and ERROR_PATH_NOT_FOUND when the parent is missing.
// The process's current folder, which relative file names start from.
BOOL WINAPI SetCurrentDirectoryW(LPCWSTR lpPathName);
DWORD WINAPI GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);

BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
// Removes a file (a link, not what it points to). Fails with ERROR_FILE_NOT_FOUND for a missing
// file, ERROR_PATH_NOT_FOUND for a missing folder and ERROR_ACCESS_DENIED for a folder.
BOOL WINAPI DeleteFileW(LPCWSTR lpFileName);
DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);
// Two ways of opening a file are known here (any other fails with ERROR_INVALID_PARAMETER).
// CREATE_NEW with GENERIC_WRITE makes a new file for writing, only when nothing has its name, a
// link included (which is not followed), and fails with ERROR_FILE_EXISTS otherwise. OPEN_EXISTING
// with no access (0) opens a file to learn of it (GetFinalPathNameByHandleW), through links: a
// missing file or a link leading nowhere fails with ERROR_FILE_NOT_FOUND, a folder with
// ERROR_ACCESS_DENIED, and what Windows cannot open as a file (a device, a pipe, a socket) with
// ERROR_CANT_ACCESS_FILE. WriteFile writes every byte or fails (ERROR_DISK_FULL on a full disk,
// ERROR_FILE_TOO_LARGE past the size a file may have); it has no overlapped writes. CloseHandle
// closes the file.
#define GENERIC_WRITE 0x40000000
#define CREATE_NEW 1
#define OPEN_EXISTING 3
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;
HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                      LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);
// Puts what was written to the file on the disk before it returns.
BOOL WINAPI FlushFileBuffers(HANDLE hFile);
// The full name of an open file, links followed: "\\?\C:\Data\Book.xlsx" for a file on a
// simulated drive, this machine's own path for one elsewhere. Only FILE_NAME_NORMALIZED with
// VOLUME_NAME_DOS (both 0) is known here. Gives the length without the NUL, or, when the buffer is
// too small, the size it needs with the NUL.
#define FILE_NAME_NORMALIZED 0x0
#define VOLUME_NAME_DOS 0x0
DWORD WINAPI GetFinalPathNameByHandleW(HANDLE hFile, LPWSTR lpszFilePath, DWORD cchFilePath, DWORD dwFlags);
// Renames a file, to another folder too. With MOVEFILE_REPLACE_EXISTING it takes the place of a
// file of the new name in one step; without, that file makes it fail with ERROR_ALREADY_EXISTS.
// A missing file fails with ERROR_FILE_NOT_FOUND, a missing folder with ERROR_PATH_NOT_FOUND, and
// a folder in the way with ERROR_ACCESS_DENIED. With MOVEFILE_WRITE_THROUGH it returns once the
// move is on the disk: a sync that cannot be made does not undo a move made.
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008
BOOL WINAPI MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
// Puts the replacement file in place of the replaced one, which it takes the attributes and access
// rights of (here its permissions), and returns once that is on the disk: a sync that cannot be
// made does not undo a replacement made. No backup is made here (a backup name fails with
// ERROR_INVALID_PARAMETER). A missing file fails with ERROR_FILE_NOT_FOUND, a folder in the
// replaced file's place with ERROR_ACCESS_DENIED, and so does a rename refused; after those both
// files keep their names. A step of the replacement that fails leaves the files as Windows
// documents (standin/FileFaults.h makes each happen): ERROR_UNABLE_TO_REMOVE_REPLACED, both keep
// their names; ERROR_UNABLE_TO_MOVE_REPLACEMENT, the replaced file is gone and the replacement
// keeps its name; ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, the replacement keeps its name and the
// replaced file is left under another name beside it (here ~RFxxxx.TMP).
#define REPLACEFILE_IGNORE_MERGE_ERRORS 0x00000002
BOOL WINAPI ReplaceFileW(LPCWSTR lpReplacedFileName, LPCWSTR lpReplacementFileName, LPCWSTR lpBackupFileName,
                         DWORD dwReplaceFlags, LPVOID lpExclude, LPVOID lpReserved);

// The names in one folder a pattern matches ("C:\Data\*.opt": `*` any run of characters, `?` one,
// letter case aside), with their attributes and sizes (the times are not kept here, nor are "."
// and ".." found). Only a plain file is FILE_ATTRIBUTE_ARCHIVE; a link, and a pipe, device node
// or socket, is a reparse point, as Windows shows those Linux keeps on an NTFS disk, with its
// reparse tag in dwReserved0. FindFirstFileW fails with ERROR_FILE_NOT_FOUND when no name matches,
// and FindNextFileW with ERROR_NO_MORE_FILES after the last.
#define IO_REPARSE_TAG_SYMLINK 0xA000000CL
#define IO_REPARSE_TAG_AF_UNIX 0x80000023L
#define IO_REPARSE_TAG_LX_FIFO 0x80000024L
#define IO_REPARSE_TAG_LX_CHR 0x80000025L
#define IO_REPARSE_TAG_LX_BLK 0x80000026L
typedef struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
} WIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;
HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
BOOL WINAPI FindClose(HANDLE hFindFile);

// Process, time and version.
DWORD WINAPI GetCurrentProcessId();
// Another process of this machine, by its id: OpenProcess fails with ERROR_INVALID_PARAMETER when
// no process has that id. An ended process whose parent has not yet collected it still runs here.
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#define STILL_ACTIVE 259
HANDLE WINAPI OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);
// STILL_ACTIVE while the process runs; once it has ended, 0 (its exit code is not known here).
BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
// The machine's name: its host name, cut at the first dot and after MAX_COMPUTERNAME_LENGTH
// characters, in capitals as a NetBIOS name is. Too small a buffer fails with
// ERROR_BUFFER_OVERFLOW and learns the size it needs, NUL included.
#define MAX_COMPUTERNAME_LENGTH 15
BOOL WINAPI GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize);
DWORD WINAPI GetCurrentThreadId();
void WINAPI Sleep(DWORD dwMilliseconds);
DWORD WINAPI GetTickCount();

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;
// The extended record: the basic one followed by the service pack's numbers, the suites and the
// product type.
struct OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};
typedef OSVERSIONINFOEXW* LPOSVERSIONINFOEXW;
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 0x0000001
#define VER_NT_DOMAIN_CONTROLLER 0x0000002
#define VER_NT_SERVER 0x0000003
#define VER_SUITE_ENTERPRISE 0x00000002
#define VER_SUITE_DATACENTER 0x00000080
#define VER_SUITE_PERSONAL 0x00000200
#define VER_SUITE_SINGLEUSERTS 0x00000100

// Fills the basic or the extended record (told apart by dwOSVersionInfoSize) with the version the
// simulator reports (standin/WindowsVersion.h); by default what Windows reports to an application
// without a compatibility manifest (6.2). Another size fails with ERROR_INSUFFICIENT_BUFFER.
BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation);

// Message texts of the system table, English only, each ending in CR LF as Windows gives them. A
// Win32 error code (below 0x10000) and its HRESULT_FROM_WIN32 form give the same text. Only
// FORMAT_MESSAGE_FROM_SYSTEM is offered; a code without a text gives 0 and ERROR_MR_MID_NOT_FOUND.
// With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer receives a buffer to be freed with LocalFree.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
typedef HANDLE HLOCAL;

DWORD WINAPI FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                            LPWSTR lpBuffer, DWORD nSize, va_list* Arguments);
HLOCAL WINAPI LocalFree(HLOCAL hMem);

// Global memory blocks. The handle of a block is also the address of its bytes (GMEM_FIXED and
// GMEM_MOVEABLE alike); GlobalReAlloc may move a block and gives the handle to use from then on.
typedef HANDLE HGLOBAL;
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Resources of a module: built into its file (a ".rsrc" section, see cmake/EmbedResources.cmake)
// and found by type and name. Integer names and types are given with MAKEINTRESOURCEW.
struct HRSRC__;
typedef struct HRSRC__* HRSRC;
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
LPVOID WINAPI LockResource(HGLOBAL hResData);

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
LPVOID WINAPI GlobalLock(HGLOBAL hMem);
BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
SIZE_T WINAPI GlobalSize(HGLOBAL hMem);
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);

}  // extern "C"
