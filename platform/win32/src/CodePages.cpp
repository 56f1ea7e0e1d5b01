// MultiByteToWideChar and WideCharToMultiByte for the ANSI code page (1252 here) and UTF-8.

#include <winbase.h>
#include <winerror.h>
#include <winnls.h>

#include <cstring>
#include <string>
#include <string_view>

#include "CodePage1252.h"
#include "CodePointCodec.h"

namespace {

// CP_ACP and CP_THREAD_ACP both resolve to code page 1252.
bool IsAnsi(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_THREAD_ACP || codePage == 1252;
}

// Copies the result to the caller's buffer, or gives its size when the buffer size is 0.
template <typename Char>
int Deliver(const std::basic_string<Char>& result, Char* buffer, int capacity) {
  // A capacity of 0 is the sizing call: the buffer is not touched and the needed count is
  // returned.
  if (capacity == 0) return static_cast<int>(result.size());
  // A buffer that is too small receives nothing, and the call fails with 0.
  if (static_cast<std::size_t>(capacity) < result.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, result.data(), result.size() * sizeof(Char));
  return static_cast<int>(result.size());
}

}  // namespace

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar) {
  if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && lpWideCharStr == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!IsAnsi(CodePage) && CodePage != CP_UTF8) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminating NUL is converted too and counted; for example, "ab" gives length 3 and
  // returns 3. An explicit length adds no NUL.
  const std::size_t length = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : cbMultiByte;
  const std::string_view input(lpMultiByteStr, length);
  std::wstring result;
  result.reserve(length);
  if (IsAnsi(CodePage)) {
    // Each byte maps to exactly one character, so the result is as long as the input.
    for (char byte : input) result.push_back(standin::CharacterOf1252(static_cast<unsigned char>(byte)));
  } else {
    for (std::size_t at = 0; at < input.size();) {
      // DecodeUtf8 moves `at` past the bytes it consumed.
      const auto decoded = standin::DecodeUtf8(input, at);
      // An invalid sequence only fails the call with MB_ERR_INVALID_CHARS; otherwise whatever code
      // point the decoder reports is kept.
      if (!decoded.valid && (dwFlags & MB_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
      }
      result.push_back(static_cast<wchar_t>(decoded.codePoint));
    }
  }
  return Deliver(result, lpWideCharStr, cchWideChar);
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar) {
  if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && lpMultiByteStr == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // UTF-8 has no default character, so passing either default-character argument fails the call.
  if (CodePage == CP_UTF8 && (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!IsAnsi(CodePage) && CodePage != CP_UTF8) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::size_t length = cchWideChar == -1 ? std::wcslen(lpWideCharStr) + 1 : cchWideChar;
  const std::wstring_view input(lpWideCharStr, length);
  std::string result;
  result.reserve(length);
  bool usedDefault = false;
  if (IsAnsi(CodePage)) {
    // A character outside 1252 becomes the first byte of lpDefaultChar, or '?' when none is given.
    const char fallback = lpDefaultChar != nullptr ? *lpDefaultChar : '?';
    for (wchar_t character : input) {
      if (const auto byte = standin::ByteOf1252(character)) {
        result.push_back(static_cast<char>(*byte));
      } else {
        result.push_back(fallback);
        usedDefault = true;
      }
    }
  } else {
    for (wchar_t character : input) {
      const auto codePoint = static_cast<char32_t>(character);
      // With the flag set, any unit in the surrogate range or above 0x10FFFF fails the whole call.
      if ((dwFlags & WC_ERR_INVALID_CHARS) != 0 &&
          ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
      }
      standin::AppendUtf8(result, codePoint);
    }
  }
  // This is reached with a non-null pointer only for ANSI, since UTF-8 rejected one above.
  if (lpUsedDefaultChar != nullptr) *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
  return Deliver(result, lpMultiByteStr, cbMultiByte);
}
