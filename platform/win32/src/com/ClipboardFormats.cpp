// Registered clipboard formats: one id per name for the life of the process.
#include <windows.h>
#include "standin/NoCase.h"

#include <cwctype>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Registered ids run from 0xC000 through 0xFFFF, so at most 0x4000 names fit for the life of the
// process.
constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

struct FormatNames {
  std::mutex lock;
  std::vector<std::wstring> names;  // index i is format kFirstRegistered + i
};

FormatNames& Names() {
  // Allocated once and never deleted, so the table stays usable for calls made during static
  // destruction.
  static FormatNames* names = new FormatNames();
  return *names;
}

bool SameNameNoCase(const std::wstring& a, const wchar_t* b) {
  return standin::EqualNoCase(a, b);
}

}  // namespace

UINT WINAPI RegisterClipboardFormatW(LPCWSTR lpszFormat) {
  if (lpszFormat == nullptr || *lpszFormat == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FormatNames& table = Names();
  std::lock_guard<std::mutex> guard(table.lock);
  // Names match without regard to case, so "Rich Text" and "rich text" get the same id; the lookup
  // is linear in the count of registered names.
  for (size_t i = 0; i < table.names.size(); ++i)
    if (SameNameNoCase(table.names[i], lpszFormat)) return kFirstRegistered + static_cast<UINT>(i);
  // Name number n (0-based) would get id 0xC000 + n. At n = 0x3FFF the id is 0xFFFF and still
  // fits; at n = 0x4000 it would pass 0xFFFF, so registration fails.
  if (kFirstRegistered + table.names.size() > kLastRegistered) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  table.names.emplace_back(lpszFormat);
  return kFirstRegistered + static_cast<UINT>(table.names.size() - 1);
}

int WINAPI GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount) {
  if (lpszFormatName == nullptr || cchMaxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring name;
  {
    FormatNames& table = Names();
    std::lock_guard<std::mutex> guard(table.lock);
    // Ids below 0xC000 or past the last registered name are refused. The buffer is still
    // terminated, which is possible because its size was checked above.
    if (format < kFirstRegistered || format - kFirstRegistered >= table.names.size()) {
      lpszFormatName[0] = L'\0';
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    name = table.names[format - kFirstRegistered];
  }
  // At most cchMaxCount - 1 characters are copied, and a longer name is cut short without error.
  // The return value excludes the NUL: a 10-character name into a 4-character buffer copies 3 and
  // returns 3.
  const size_t count = name.size() < static_cast<size_t>(cchMaxCount - 1) ? name.size() : cchMaxCount - 1;
  name.copy(lpszFormatName, count);
  lpszFormatName[count] = L'\0';
  return static_cast<int>(count);
}
