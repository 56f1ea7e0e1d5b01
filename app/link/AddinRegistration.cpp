// The add-in's registration and Excel's settings for it, prepared when a session starts.

#include <shlwapi.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/link/LinkPaths.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/SessionTexts.h"
#include "app/session/UserMessages.h"
#include "common/CRegistry.h"
#include "common/Utf16Text.h"

namespace {

// Excel's DisabledItems and StartupItems keys for four Office versions. A key that does not open
// is skipped by CleanKey.
constexpr std::array<const wchar_t*, 8> kResiliencyKeys = {
    L"Software\\Microsoft\\Office\\14.0\\Excel\\Resiliency\\DisabledItems",
    L"Software\\Microsoft\\Office\\15.0\\Excel\\Resiliency\\DisabledItems",
    L"Software\\Microsoft\\Office\\16.0\\Excel\\Resiliency\\DisabledItems",
    L"Software\\Microsoft\\Office\\17.0\\Excel\\Resiliency\\DisabledItems",
    L"Software\\Microsoft\\Office\\14.0\\Excel\\Resiliency\\StartupItems",
    L"Software\\Microsoft\\Office\\15.0\\Excel\\Resiliency\\StartupItems",
    L"Software\\Microsoft\\Office\\16.0\\Excel\\Resiliency\\StartupItems",
    L"Software\\Microsoft\\Office\\17.0\\Excel\\Resiliency\\StartupItems"};

// Limits for one enumerated value: the name in characters, the data in bytes.
constexpr DWORD kMaxValueNameChars = 260;
constexpr DWORD kMaxValueDataBytes = 1024;

// The texts a value's data holds: its NUL-separated pieces. Excel keeps binary items as UTF-16LE;
// string values come as the registry's own characters.
std::vector<std::wstring> TextsOfData(DWORD type, const BYTE* data, DWORD size) {
  std::wstring whole;
  // String types are copied as wide characters. The byte count is divided by the character size,
  // so an odd trailing byte is dropped.
  if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
    whole.assign(size / sizeof(WCHAR), L'\0');
    std::memcpy(whole.data(), data, whole.size() * sizeof(WCHAR));
  } else {
    // Any other type is read as little-endian UTF-16 byte pairs, whatever the host's byte order.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    whole = FromUtf16(units);
  }
  std::vector<std::wstring> texts;
  size_t start = 0;
  // Splits on NUL and skips empty pieces, so "ab", NUL, NUL, "cd" gives "ab" and "cd". The <=
  // bound lets a last piece that has no trailing NUL still be taken.
  while (start <= whole.size()) {
    const size_t end = std::min(whole.find(L'\0', start), whole.size());
    if (end > start) texts.push_back(whole.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

// True when any piece contains the word as a case-insensitive substring.
bool DataMentions(DWORD type, const BYTE* data, DWORD size, const wchar_t* word) {
  for (const std::wstring& text : TextsOfData(type, data, size))
    if (StrStrIW(text.c_str(), word) != nullptr) return true;
  return false;
}

void CleanKey(const wchar_t* path, const wchar_t* word) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS)
    return;
  DWORD count = 0;
  // Only the value count is asked for. If the call fails, count stays 0 and nothing is enumerated.
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                   nullptr, nullptr);
  std::vector<std::wstring> collected;
  for (DWORD i = 0; i < count; ++i) {
    std::array<WCHAR, kMaxValueNameChars + 1> name{};
    DWORD nameChars = kMaxValueNameChars;
    // The buffer is larger than the size passed, so the data read always fits. A value whose data
    // exceeds the passed size fails to enumerate and is skipped.
    std::array<BYTE, 2 * kMaxValueDataBytes> data{};
    DWORD dataBytes = kMaxValueDataBytes;
    DWORD type = REG_NONE;
    if (RegEnumValueW(key, i, name.data(), &nameChars, nullptr, &type, data.data(), &dataBytes) !=
        ERROR_SUCCESS)
      continue;
    // Names are collected first and deleted afterwards. Deleting during the enumeration would
    // shift the indexes and skip values.
    if (DataMentions(type, data.data(), dataBytes, word)) collected.emplace_back(name.data(), nameChars);
  }
  for (const std::wstring& name : collected) RegDeleteValueW(key, name.c_str());
  RegCloseKey(key);
}

bool FileExists(const std::wstring& path) {
  return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

// Removes, from each resiliency key under the current user, every value whose data mentions the
// word.
void CleanExcelResiliency(const wchar_t* word) {
  for (const wchar_t* path : kResiliencyKeys) CleanKey(path, word);
}

std::wstring GetAddinDllPath() {
  std::wstring folder;
  // Empty when the common add-ins folder is not found. The folder is joined without a separator,
  // so its text must end in one.
  if (GetCommonAddinsFolder(folder) == 0) return {};
  return folder + L"TessarineMSCE" + L".dll";
}

int CheckAddinRegistration() {
  HKEY key = nullptr;
  // Returns 0 when the add-in's class key does not open. The warning appears only when the DLL
  // file exists.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kAddinClassKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    if (FileExists(GetAddinDllPath()))
      mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, kMessageBoxTitle, sessiontext::kAddinNotRegistered,
                                MSGBOX_ICON_WARNING);
    return 0;
  }
  RegCloseKey(key);
  // Once the registration is found, Excel's entries naming the session product are cleared before
  // the session starts.
  CleanExcelResiliency(kSessionProductWord);

  HKEY projectWise = nullptr;
  // The value is written only when the ProjectWise key already opens; the key is not created.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kProjectWiseOfficeAddinKey, 0, KEY_SET_VALUE, &projectWise) ==
      ERROR_SUCCESS) {
    const DWORD load = 3;
    RegSetValueExW(projectWise, L"LoadBehavior", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&load),
                   sizeof load);
    RegCloseKey(projectWise);
  }

  // The add-in's own entries go under the current user through CRegistry. 1 is returned whether or
  // not these writes succeed.
  CRegistry::SetRoot(HKEY_CURRENT_USER, kExcelAddinsCompany);
  CRegistry::WriteString(kAddinSection, L"FriendlyName", kAddinFriendlyName);
  CRegistry::WriteString(kAddinSection, L"Description", kAddinFriendlyName);
  CRegistry::WriteInt(kAddinSection, L"LoadBehavior", 3);
  CRegistry::WriteInt(kAddinSection, L"CommandLineSafe", 1);
  return 1;
}
