/*
 * Keeps settings under root\software\company, opening or creating that chain of keys on every call
 * and closing each handle through KeyHolder when the call returns. The root and company set by
 * SetRoot are shared by all calls. Integers are stored as four-byte REG_DWORD values, built and
 * taken apart byte by byte. Strings are read in two queries, one for the size and one for the
 * data. Enumerate works apart from the company key and only opens keys, never creating them.
 */
#include "common/CRegistry.h"

#include <algorithm>
#include <cstring>

namespace {

// Read and write access together, so that a single handle can query, create and set values.
constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;
static_assert(kReadWrite == 0x2001F);

HKEY g_root = nullptr;
std::wstring g_company;

// Opens the child, creating it when it is missing. Any failure gives null. A non-null key belongs
// to the caller.
HKEY CreateOrOpen(HKEY parent, const std::wstring& name) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kReadWrite, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// Closes the key when the scope ends.
class KeyHolder {
 public:
  // Copying is deleted, so each handle is closed exactly once. A null key is held without being
  // closed.
  explicit KeyHolder(HKEY key) : m_key(key) {}
  ~KeyHolder() {
    if (m_key != nullptr) RegCloseKey(m_key);
  }
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  HKEY get() const { return m_key; }
  explicit operator bool() const { return m_key != nullptr; }

 private:
  HKEY m_key;
};

// The byte count is clamped to the buffer and divided down to whole WCHARs, so an odd last byte is
// dropped. The text is then cut at its first NUL. For example, "ab" stored with its terminator has
// a size of 6, giving 3 units and then "ab".
std::wstring TextOfData(const std::vector<BYTE>& data, DWORD size) {
  std::wstring text(std::min<size_t>(size, data.size()) / sizeof(WCHAR), L'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(WCHAR));
  return text.substr(0, text.find(L'\0'));
}

bool IsTextType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ;
}

}  // namespace

void CRegistry::SetRoot(HKEY root, const std::wstring& company) {
  g_root = root;
  g_company = company;
}

// An unset company returns before the registry is touched, so nothing is created under the root.
HKEY CRegistry::OpenCompanyKey() {
  if (g_company.empty()) return nullptr;
  // software exists under every root of a real workstation; an empty registry gets it here.
  KeyHolder softwareKey(CreateOrOpen(g_root, L"software"));
  if (!softwareKey) return nullptr;
  // The software handle closes when this returns; the company handle it opened stays open for the
  // caller.
  return CreateOrOpen(softwareKey.get(), g_company);
}

HKEY CRegistry::OpenSubKey(const std::wstring& section) {
  HKEY company = OpenCompanyKey();
  // For an empty section the company key itself passes to the caller. Otherwise it is closed once
  // the section key is opened.
  if (company == nullptr || section.empty()) return company;
  KeyHolder companyKey(company);
  return CreateOrOpen(companyKey.get(), section);
}

int CRegistry::ReadInt(const std::wstring& section, const std::wstring& valueName, int defaultValue) {
  KeyHolder key(OpenSubKey(section));
  if (!key) return defaultValue;
  DWORD type = REG_NONE;
  BYTE data[4] = {};
  // Exactly four bytes of type REG_DWORD are accepted. A value that is larger or of any other type
  // gives the default.
  DWORD size = sizeof data;
  if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof data)
    return defaultValue;
  // Little-endian assembly. For example, bytes 01 02 00 00 give 0x0201 = 513, and FF FF FF FF
  // gives -1.
  return static_cast<int>(data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24));
}

std::wstring CRegistry::ReadString(const std::wstring& section, const std::wstring& valueName,
                                   const std::wstring& defaultValue) {
  KeyHolder key(OpenSubKey(section));
  if (!key) return defaultValue;
  DWORD type = REG_NONE;
  // The first query, with no buffer, asks only for the type and the byte size.
  DWORD size = 0;
  if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      !IsTextType(type))
    return defaultValue;
  std::vector<BYTE> data(size + sizeof(WCHAR));
  // This query still offers only the size the first one reported, so a value that grew in between
  // makes it fail and the default is returned.
  if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS ||
      !IsTextType(type))
    return defaultValue;
  return TextOfData(data, size);
}

bool CRegistry::WriteInt(const std::wstring& section, const std::wstring& valueName, int value) {
  KeyHolder key(OpenSubKey(section));
  if (!key) return false;
  const auto raw = static_cast<DWORD>(value);
  // The low byte comes first, which matches how ReadInt assembles it. For example, -1 is stored as
  // FF FF FF FF and reads back as -1.
  const BYTE data[4] = {static_cast<BYTE>(raw), static_cast<BYTE>(raw >> 8), static_cast<BYTE>(raw >> 16),
                        static_cast<BYTE>(raw >> 24)};
  return RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD, data, sizeof data) == ERROR_SUCCESS;
}

bool CRegistry::WriteString(const std::wstring& section, LPCWSTR valueName, LPCWSTR value) {
  if (valueName == nullptr) {
    KeyHolder company(OpenCompanyKey());
    return company && RegDeleteKeyW(company.get(), section.c_str()) == ERROR_SUCCESS;
  }
  KeyHolder key(OpenSubKey(section));
  if (!key) return false;
  if (value == nullptr) return RegDeleteValueW(key.get(), valueName) == ERROR_SUCCESS;
  // The count includes the terminating NUL, so "abc" is written as 4 units, 8 bytes.
  const size_t units = std::wstring_view(value).size() + 1;
  return RegSetValueExW(key.get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                        static_cast<DWORD>(units * sizeof(WCHAR))) == ERROR_SUCCESS;
}

bool CRegistry::WriteString(const std::wstring& section, const std::wstring& valueName,
                            const std::wstring& value) {
  // c_str is never null, so this overload always writes a value and never deletes.
  return WriteString(section, valueName.c_str(), value.c_str());
}

bool CRegistry::DeleteValue(const std::wstring& section, const std::wstring& valueName) {
  KeyHolder key(OpenSubKey(section));
  return key && RegDeleteValueW(key.get(), valueName.c_str()) == ERROR_SUCCESS;
}

bool CRegistry::DeleteKey(const std::wstring& subKey) {
  KeyHolder company(OpenCompanyKey());
  return company && RegDeleteKeyW(company.get(), subKey.c_str()) == ERROR_SUCCESS;
}

void CRegistry::Enumerate(HKEY root, const std::wstring& path, bool keys, std::vector<std::wstring>& names,
                          std::vector<std::wstring>& values) {
  HKEY opened = nullptr;
  // Plain open with read access: a missing key adds nothing and is not created.
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
  KeyHolder key(opened);
  DWORD subKeyCount = 0;
  DWORD maxSubKeyLength = 0;
  DWORD valueCount = 0;
  DWORD maxValueNameLength = 0;
  DWORD maxValueSize = 0;
  if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subKeyCount, &maxSubKeyLength, nullptr,
                       &valueCount, &maxValueNameLength, &maxValueSize, nullptr, nullptr) != ERROR_SUCCESS)
    return;

  // Buffers start at the sizes the key reports and grow when an entry changed in between.
  std::vector<WCHAR> name(std::max<DWORD>(keys ? maxSubKeyLength : maxValueNameLength, MAX_PATH) + 1);
  // Both buffers have floors: MAX_PATH+1 characters for the name, and 2*MAX_PATH bytes plus one
  // WCHAR for the data. The data call is always offered all but the last WCHAR.
  std::vector<BYTE> data(std::max<DWORD>(maxValueSize, 2 * MAX_PATH) + sizeof(WCHAR));
  const DWORD count = keys ? subKeyCount : valueCount;
  for (DWORD index = 0; index < count; ++index) {
    // An entry gets up to four tries. After each ERROR_MORE_DATA the name buffer doubles (for
    // example 261, 522, 1044, 2088) and the data buffer grows to at least the size the call
    // reported. If every try fails, the entry is skipped.
    for (int attempt = 0; attempt < 4; ++attempt) {
      DWORD nameLength = static_cast<DWORD>(name.size());
      DWORD type = REG_NONE;
      DWORD size = static_cast<DWORD>(data.size() - sizeof(WCHAR));
      const LSTATUS status =
          keys
              ? RegEnumKeyExW(key.get(), index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr)
              : RegEnumValueW(key.get(), index, name.data(), &nameLength, nullptr, &type, data.data(), &size);
      if (status == ERROR_MORE_DATA) {
        name.resize(name.size() * 2);
        data.resize(std::max<size_t>(data.size() * 2, size + sizeof(WCHAR)));
        continue;
      }
      // Any other error, such as an entry removed since the count was taken, drops only this
      // index; the loop goes on with the next one.
      if (status != ERROR_SUCCESS) break;
      if (keys) {
        names.emplace_back(name.data(), nameLength);
      } else if (type == REG_SZ) {
        names.emplace_back(name.data(), nameLength);
        values.push_back(TextOfData(data, size));
      }
      break;
    }
  }
}
