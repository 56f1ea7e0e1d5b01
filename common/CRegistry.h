#pragma once
// The settings helper: every value lives under <root>\software\<company>\<section>. The root and
// company are process-wide (each deliverable has its own pair) and are set together by SetRoot;
// until a company is set, reads give their default and writes fail without touching the
// registry. Every call opens its key, does one thing and closes the key again. Opening a section
// creates it when missing, so a read of a missing section leaves the empty key behind.

#include <windows.h>

#include <string>
#include <vector>

class CRegistry {
 public:
  static void SetRoot(HKEY root, const std::wstring& company);

  // The open company key, or null; the caller closes it.
  static HKEY OpenCompanyKey();
  // The open section key (the company key itself for an empty section), or null; the caller
  // closes it.
  static HKEY OpenSubKey(const std::wstring& section);

  // A REG_DWORD value; any other type, or a missing value, gives the default.
  static int ReadInt(const std::wstring& section, const std::wstring& valueName, int defaultValue);
  // A REG_SZ or REG_EXPAND_SZ value up to its first NUL; any other type, or a missing value, gives
  // the default.
  static std::wstring ReadString(const std::wstring& section, const std::wstring& valueName,
                                 const std::wstring& defaultValue);

  static bool WriteInt(const std::wstring& section, const std::wstring& valueName, int value);
  // Writes REG_SZ with its terminating NUL. A null value name deletes the section key itself (it
  // must have no sub-keys); a null value deletes the named value.
  static bool WriteString(const std::wstring& section, LPCWSTR valueName, LPCWSTR value);
  static bool WriteString(const std::wstring& section, const std::wstring& valueName,
                          const std::wstring& value);

  static bool DeleteValue(const std::wstring& section, const std::wstring& valueName);
  // Deletes a sub-key of the company key that has no sub-keys of its own.
  static bool DeleteKey(const std::wstring& subKey);

  // Reads the key at path below any root, not through the company key. With keys set, appends
  // the name of every sub-key to names; otherwise appends the name of every REG_SZ value to names
  // and its text to values, in the same order. Entries of any length are read. Nothing is added
  // when the key cannot be opened.
  static void Enumerate(HKEY root, const std::wstring& path, bool keys, std::vector<std::wstring>& names,
                        std::vector<std::wstring>& values);
};
