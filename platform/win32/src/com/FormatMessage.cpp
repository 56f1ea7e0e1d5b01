// FormatMessageW over the system's message table.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "com/SystemMessages.h"

DWORD WINAPI FormatMessageW(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPWSTR lpBuffer, DWORD nSize,
                            va_list*) {
  // Only FORMAT_MESSAGE_FROM_SYSTEM lookups are served; the source, language and insert arguments
  // are ignored.
  if ((dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || lpBuffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Ids below 0x10000 are taken as Win32 error codes and wrapped as HRESULTs; larger ids are used
  // as HRESULTs directly.
  const HRESULT code =
      dwMessageId < 0x10000 ? HRESULT_FROM_WIN32(dwMessageId) : static_cast<HRESULT>(dwMessageId);
  const wchar_t* text = standin::com::SystemMessageText(code);
  if (text == nullptr) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // A CRLF is appended to the text. The returned length counts the CRLF but not the NUL.
  const std::wstring message = std::wstring(text) + L"\r\n";
  const DWORD length = static_cast<DWORD>(message.size());
  LPWSTR target = lpBuffer;
  if ((dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer really points to an LPWSTR and nSize is only a
    // minimum. The block comes from malloc, and LocalFree below releases it.
    const size_t chars = (length + 1 > nSize ? length + 1 : nSize);
    target = static_cast<LPWSTR>(std::malloc(chars * sizeof(WCHAR)));
    if (target == nullptr) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    *reinterpret_cast<LPWSTR*>(lpBuffer) = target;
  } else if (length + 1 > nSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wmemcpy(target, message.c_str(), length + 1);
  return length;
}

HLOCAL WINAPI LocalFree(HLOCAL hMem) {
  std::free(hMem);
  return nullptr;
}
