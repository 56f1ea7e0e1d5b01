#pragma once
// One key of the registry tree: its sub-keys kept in name order (ignoring case), its values in
// the order they were first set.

#include <windef.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace standin::registry {

struct RegistryValue {
  std::wstring name;  // empty for the key's default value
  DWORD type = 0;
  std::vector<BYTE> data;
};

// As on Windows, a key lies at most 512 levels below its root.
inline constexpr int kMaxKeyDepth = 512;

class RegistryKey {
 public:
  explicit RegistryKey(std::wstring name) : m_name(std::move(name)) {}

  const std::wstring& Name() const { return m_name; }

  RegistryKey* FindSubKey(std::wstring_view name);
  // Adds the sub-key at its place in name order; returns the existing one when there is one.
  RegistryKey& AddSubKey(std::wstring_view name);
  void RemoveSubKey(std::wstring_view name);
  const std::vector<std::unique_ptr<RegistryKey>>& SubKeys() const { return m_subKeys; }

  const RegistryValue* FindValue(std::wstring_view name) const;
  // A new value goes last; setting an existing one keeps its place and its name's case.
  void SetValue(std::wstring_view name, DWORD type, std::vector<BYTE> data);
  bool RemoveValue(std::wstring_view name);
  const std::vector<RegistryValue>& Values() const { return m_values; }

 private:
  std::wstring m_name;
  std::vector<std::unique_ptr<RegistryKey>> m_subKeys;
  std::vector<RegistryValue> m_values;
};

}  // namespace standin::registry
