// The registry functions of the Windows API over the process's registry state.

#include <winerror.h>
#include <winreg.h>

#include <algorithm>
#include <cstring>

#include "registry/RegistryState.h"
#include "standin/Registry.h"

using standin::registry::KeyPath;
using standin::registry::OpenKey;
using standin::registry::RegistryKey;
using standin::registry::RegistryState;
using standin::registry::RegistryValue;
using standin::registry::ResolvedKey;

namespace {

// Backslash-separated names with empty pieces dropped, so "\Software\\Vendor\" gives Software and
// Vendor; a null subKey gives no names.
std::vector<std::wstring> SplitPath(LPCWSTR subKey) {
  std::vector<std::wstring> components;
  if (subKey == nullptr) return components;
  std::wstring_view rest(subKey);
  while (!rest.empty()) {
    const std::size_t separator = rest.find(L'\\');
    const std::wstring_view name = rest.substr(0, separator);
    if (!name.empty()) components.emplace_back(name);
    if (separator == std::wstring_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  return components;
}

// A null or empty subKey gives the parent's own path.
KeyPath Below(const KeyPath& parent, LPCWSTR subKey) {
  KeyPath path = parent;
  for (auto& name : SplitPath(subKey)) path.components.push_back(std::move(name));
  return path;
}

// The open key behind a handle and the key it reaches now, or the error that stops the call.
struct Target {
  LONG status = ERROR_SUCCESS;
  OpenKey open;
  ResolvedKey key;
};

// Checks run in order: known handle, then access bits, then whether the path still resolves. A
// needed mask of 0 skips the access check.
Target Reach(RegistryState& state, HKEY hKey, REGSAM needed) {
  Target target;
  const auto open = state.Find(hKey);
  if (!open) {
    target.status = ERROR_INVALID_HANDLE;
    return target;
  }
  target.open = *open;
  if ((open->access & needed) != needed) {
    target.status = ERROR_ACCESS_DENIED;
    return target;
  }
  target.key = state.Resolve(open->path);
  // The handle is still open, but its key has been deleted since it was opened.
  if (!target.key) target.status = ERROR_KEY_DELETED;
  return target;
}

std::wstring_view ValueName(LPCWSTR name) {
  // A null name is the empty name, the key's default value.
  return name != nullptr ? std::wstring_view(name) : std::wstring_view();
}

// Copies a name into a caller's buffer of *capacity characters (NUL included); on success
// *capacity becomes the name's length.
LONG CopyName(const std::wstring& name, LPWSTR buffer, LPDWORD capacity) {
  if (buffer == nullptr || capacity == nullptr) return ERROR_INVALID_PARAMETER;
  // The NUL must fit too: a three-character name needs *capacity of at least 4.
  if (name.size() + 1 > *capacity) return ERROR_MORE_DATA;
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = L'\0';
  *capacity = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// The size query (null data) and the read of a value's data into a caller's buffer.
LONG CopyData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  // The type is reported even when the data does not fit.
  if (type != nullptr) *type = value.type;
  if (size == nullptr) return ERROR_SUCCESS;
  const auto needed = static_cast<DWORD>(value.data.size());
  // Example: 10 bytes of data with *size 4 sets *size to 10 and returns ERROR_MORE_DATA without
  // copying anything.
  if (data != nullptr && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data != nullptr && needed > 0) std::memcpy(data, value.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS WINAPI RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  // Opening below a handle needs no access bits on that handle, only a valid handle whose key
  // still exists.
  const Target parent = Reach(state, hKey, 0);
  if (parent.status != ERROR_SUCCESS) return parent.status;
  const KeyPath path = Below(parent.open.path, lpSubKey);
  // Opening never creates a key.
  if (!state.Resolve(path)) return ERROR_FILE_NOT_FOUND;
  *phkResult = state.Open(OpenKey{path, samDesired});
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM samDesired,
                               const SECURITY_ATTRIBUTES*, PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (phkResult == nullptr || lpSubKey == nullptr) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  const Target parent = Reach(state, hKey, 0);
  if (parent.status != ERROR_SUCCESS) return parent.status;
  const KeyPath path = Below(parent.open.path, lpSubKey);
  bool created = false;
  if (!state.Resolve(path)) {
    // Creating needs KEY_CREATE_SUB_KEY on the parent; opening an existing key does not.
    if ((parent.open.access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
    if (state.Create(path, created) == nullptr) return ERROR_INVALID_PARAMETER;
    // Each change is written out through Persist right away.
    state.Persist();
  }
  // created stays false when the key already existed.
  if (lpdwDisposition != nullptr) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = state.Open(OpenKey{path, samDesired});
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  return state.Close(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                                LPDWORD lpcbData) {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  const Target target = Reach(state, hKey, KEY_QUERY_VALUE);
  if (target.status != ERROR_SUCCESS) return target.status;
  const RegistryValue* value = target.key.own->FindValue(ValueName(lpValueName));
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;
  return CopyData(*value, lpType, lpData, lpcbData);
}

LSTATUS WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                              DWORD cbData) {
  // Null data is allowed only with a size of 0, which stores an empty value.
  if (lpData == nullptr && cbData > 0) return ERROR_INVALID_PARAMETER;
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  const Target target = Reach(state, hKey, KEY_SET_VALUE);
  if (target.status != ERROR_SUCCESS) return target.status;
  // The bytes are copied, so the caller's buffer is not kept.
  std::vector<BYTE> data(lpData, lpData + cbData);
  target.key.own->SetValue(ValueName(lpValueName), dwType, std::move(data));
  state.Persist();
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegSetKeyValueW(HKEY hKey, LPCWSTR lpSubKey, LPCWSTR lpValueName, DWORD dwType, LPCVOID lpData,
                               DWORD cbData) {
  const auto* data = static_cast<const BYTE*>(lpData);
  // A null or empty subKey sets the value on hKey's own key.
  if (lpSubKey == nullptr || *lpSubKey == L'\0')
    return RegSetValueExW(hKey, lpValueName, 0, dwType, data, cbData);
  HKEY key = nullptr;
  // This does not take the lock itself: each call below takes it on its own. A missing key is
  // created, and the temporary handle is closed whatever the result.
  const LSTATUS opened =
      RegCreateKeyExW(hKey, lpSubKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (opened != ERROR_SUCCESS) return opened;
  const LSTATUS status = RegSetValueExW(key, lpValueName, 0, dwType, data, cbData);
  RegCloseKey(key);
  return status;
}

LSTATUS WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  const Target target = Reach(state, hKey, KEY_SET_VALUE);
  if (target.status != ERROR_SUCCESS) return target.status;
  // Removing a value that is not there fails with ERROR_FILE_NOT_FOUND and writes nothing.
  if (!target.key.own->RemoveValue(ValueName(lpValueName))) return ERROR_FILE_NOT_FOUND;
  state.Persist();
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  if (lpSubKey == nullptr) return ERROR_INVALID_PARAMETER;
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  const Target parent = Reach(state, hKey, 0);
  if (parent.status != ERROR_SUCCESS) return parent.status;
  // Persist runs only when Delete reports success.
  const LONG status = state.Delete(Below(parent.open.path, lpSubKey));
  if (status == ERROR_SUCCESS) state.Persist();
  return status;
}

LSTATUS WINAPI RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                                LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                LPDWORD lpcbSecurityDescriptor, FILETIME* lpftLastWriteTime) {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  const Target target = Reach(state, hKey, KEY_QUERY_VALUE);
  if (target.status != ERROR_SUCCESS) return target.status;
  const auto subKeys = target.key.SubKeys();
  const auto& values = target.key.own->Values();
  std::size_t longestKey = 0;
  // Lengths are counted in characters without the NUL; the largest data size is in bytes.
  for (const RegistryKey* key : subKeys) longestKey = std::max(longestKey, key->Name().size());
  std::size_t longestName = 0;
  std::size_t largestData = 0;
  for (const RegistryValue& value : values) {
    longestName = std::max(longestName, value.name.size());
    largestData = std::max(largestData, value.data.size());
  }
  // Keys here carry no class name.
  if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) lpClass[0] = L'\0';
  if (lpcchClass != nullptr) *lpcchClass = 0;
  if (lpcSubKeys != nullptr) *lpcSubKeys = static_cast<DWORD>(subKeys.size());
  if (lpcbMaxSubKeyLen != nullptr) *lpcbMaxSubKeyLen = static_cast<DWORD>(longestKey);
  if (lpcbMaxClassLen != nullptr) *lpcbMaxClassLen = 0;
  if (lpcValues != nullptr) *lpcValues = static_cast<DWORD>(values.size());
  if (lpcbMaxValueNameLen != nullptr) *lpcbMaxValueNameLen = static_cast<DWORD>(longestName);
  if (lpcbMaxValueLen != nullptr) *lpcbMaxValueLen = static_cast<DWORD>(largestData);
  if (lpcbSecurityDescriptor != nullptr) *lpcbSecurityDescriptor = 0;
  // Last write times are not tracked, so zero is reported.
  if (lpftLastWriteTime != nullptr) *lpftLastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD,
                             LPWSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime) {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  const Target target = Reach(state, hKey, KEY_ENUMERATE_SUB_KEYS);
  if (target.status != ERROR_SUCCESS) return target.status;
  const auto subKeys = target.key.SubKeys();
  // Callers enumerate from index 0 until this status comes back.
  if (dwIndex >= subKeys.size()) return ERROR_NO_MORE_ITEMS;
  const LONG status = CopyName(subKeys[dwIndex]->Name(), lpName, lpcchName);
  if (status != ERROR_SUCCESS) return status;
  if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) lpClass[0] = L'\0';
  if (lpcchClass != nullptr) *lpcchClass = 0;
  if (lpftLastWriteTime != nullptr) *lpftLastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                             LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  const Target target = Reach(state, hKey, KEY_QUERY_VALUE);
  if (target.status != ERROR_SUCCESS) return target.status;
  const auto& values = target.key.own->Values();
  if (dwIndex >= values.size()) return ERROR_NO_MORE_ITEMS;
  const RegistryValue& value = values[dwIndex];
  // When the name does not fit, no data is copied and no type is reported.
  const LONG status = CopyName(value.name, lpValueName, lpcchValueName);
  if (status != ERROR_SUCCESS) return status;
  return CopyData(value, lpType, lpData, lpcbData);
}

namespace standin {

void ReloadRegistry() {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  // Drops what is held in the process through Forget.
  state.Forget();
}

RegistryChangeSet::RegistryChangeSet() {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  // Starts a change set that lasts until the object's destructor calls EndChangeSet, each step
  // under the state's lock.
  state.BeginChangeSet();
}

RegistryChangeSet::~RegistryChangeSet() {
  RegistryState& state = RegistryState::Instance();
  auto lock = state.Lock();
  state.EndChangeSet();
}

}  // namespace standin
