/*
 * Wraps the Win32 registry API to read, write and list values and subkeys. Each call opens its own
 * Key, which closes the handle on leaving scope. Reads return nothing when the key, the value or
 * the expected type is missing. Writes and deletes drop failures without a report. Listings stop
 * at the first enumeration call that fails.
 */
#include "com/RegistryAccess.h"

namespace excelcom {
namespace {

// A null handle means the open or create failed; copying is deleted so the handle is closed
// exactly once.
class Key {
 public:
  Key(HKEY root, const std::wstring& path, bool create) {
    LSTATUS status = create ? RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                              KEY_READ | KEY_WRITE, nullptr, &m_key, nullptr)
                            : RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | KEY_WRITE, &m_key);
    if (status != ERROR_SUCCESS) m_key = nullptr;
  }
  ~Key() {
    if (m_key) RegCloseKey(m_key);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

// size is in bytes and is halved into characters. Trailing NULs are then dropped, whether the data
// had one terminator, several or none.
std::wstring TextOf(const std::vector<BYTE>& data, DWORD size) {
  std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
  while (!text.empty() && text.back() == 0) text.pop_back();
  return text;
}

}  // namespace

std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& path, const wchar_t* value) {
  Key key(root, path, false);
  if (!key.get()) return std::nullopt;
  DWORD type = 0, size = 0;
  // This first query reads only the type and byte size; any type but REG_SZ gives nothing.
  if (RegQueryValueExW(key.get(), value, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return std::nullopt;
  std::vector<BYTE> data(size + sizeof(wchar_t));
  // The second query updates size to the bytes actually copied, which TextOf then uses.
  if (RegQueryValueExW(key.get(), value, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  return TextOf(data, size);
}

std::optional<DWORD> ReadRegistryDword(HKEY root, const std::wstring& path, const wchar_t* value) {
  Key key(root, path, false);
  if (!key.get()) return std::nullopt;
  DWORD type = 0, data = 0, size = sizeof data;
  if (RegQueryValueExW(key.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD)
    return std::nullopt;
  return data;
}

void WriteRegistryString(HKEY root, const std::wstring& path, const wchar_t* value,
                         const std::wstring& data) {
  Key key(root, path, true);
  if (!key.get()) return;
  // The byte count includes the terminating NUL, so "abc" writes 8 bytes.
  RegSetValueExW(key.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                 static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

void DeleteRegistryValue(HKEY root, const std::wstring& path, const wchar_t* value) {
  Key key(root, path, false);
  if (key.get()) RegDeleteValueW(key.get(), value);
}

std::vector<std::wstring> RegistrySubKeys(HKEY root, const std::wstring& path) {
  std::vector<std::wstring> names;
  Key key(root, path, false);
  if (!key.get()) return names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD length = 256;
    if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.emplace_back(name, length);
  }
  return names;
}

std::vector<std::pair<std::wstring, std::wstring>> RegistryStrings(HKEY root, const std::wstring& path) {
  std::vector<std::pair<std::wstring, std::wstring>> values;
  Key key(root, path, false);
  if (!key.get()) return values;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD length = 256, type = 0, size = 0;
    // This call reads only the name, type and data size, so values of other types are skipped
    // without fetching their data.
    if (RegEnumValueW(key.get(), i, name, &length, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    if (type != REG_SZ) continue;
    std::vector<BYTE> data(size + sizeof(wchar_t));
    // The first call overwrote length with the name's size, so it is reset before the data is
    // read.
    length = 256;
    if (RegEnumValueW(key.get(), i, name, &length, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
      continue;
    values.emplace_back(std::wstring(name, length), TextOf(data, size));
  }
  return values;
}

}  // namespace excelcom
