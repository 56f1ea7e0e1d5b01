#pragma once
// The messages by which the add-in hands a worksheet range to the application: the window
// messages, the kinds of WM_COPYDATA and the captions by which the two hidden windows find each
// other. Every message is sent with SendMessageW, so the add-in waits until each is handled.

#include <windows.h>

#include <cstddef>

// wParam rows, lParam columns of the range area whose cell records follow.
constexpr UINT WM_IMPORT_BEGIN = WM_USER + 101;
// wParam 0, lParam IMPORT_END_COMPLETE or IMPORT_END_DISCONNECT.
constexpr UINT WM_IMPORT_END = WM_USER + 102;
// wParam 0, lParam 0: the import whose areas were begun broke off (a COM error, or an area
// refused) and sends nothing more, so nothing of it is to be placed. A window that does not know
// the message ignores it, and takes the import as broken off only when the next one begins.
constexpr UINT WM_IMPORT_FAILED = WM_USER + 110;
// Posted by the session window to itself once a whole range has arrived.
constexpr UINT WM_OUTPUT_TO_DGN = WM_USER + 106;
// Posted by the session window to itself when the add-in disconnects.
constexpr UINT WM_ADDIN_DISCONNECTED = WM_USER + 108;

constexpr LPARAM IMPORT_END_COMPLETE = 1;
constexpr LPARAM IMPORT_END_DISCONNECT = 2;

// COPYDATASTRUCT::dwData: a cell or shape record, told apart by its size alone.
constexpr ULONG_PTR TRANSFER_KIND_RECORD = 0;
// COPYDATASTRUCT::dwData: an 8-bit text line in the ANSI code page with its terminating NUL.
constexpr ULONG_PTR TRANSFER_KIND_TEXT = 1;

constexpr size_t kCellTransferRecordSize = 17672;
constexpr size_t kShapeTransferRecordSize = 5056;

// The application's session window, which receives.
constexpr const wchar_t* kSessionWindowCaption = L"A47C19E5-3D62-4F0B-9C81-E6B52D07A3F9";
// The add-in's signal window, which sends.
constexpr const wchar_t* kSignalWindowCaption = L"C0E58B34-7A19-4D6F-B2E0-5F93A16D8C27";
