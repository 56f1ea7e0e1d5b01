/*
 * Holds one key's sub-keys and values and matches names without regard to case. Sub-keys stay
 * sorted by CompareNoCase, so each sub-key lookup is a binary search through LowerBound, and
 * inserting at the position it returns keeps that order. Values are a plain vector searched from
 * the front, so their order is the order in which they were first set.
 */
#include "registry/RegistryKey.h"

#include <algorithm>

#include "standin/NoCase.h"

namespace standin::registry {
namespace {

// Returns the first sub-key not ordered before name; this is valid only while the vector is in
// CompareNoCase order, which AddSubKey maintains.
auto LowerBound(std::vector<std::unique_ptr<RegistryKey>>& keys, std::wstring_view name) {
  return std::lower_bound(keys.begin(), keys.end(), name,
                          [](const std::unique_ptr<RegistryKey>& key, std::wstring_view wanted) {
                            return CompareNoCase(key->Name(), wanted) < 0;
                          });
}

}  // namespace

RegistryKey* RegistryKey::FindSubKey(std::wstring_view name) {
  const auto at = LowerBound(m_subKeys, name);
  return at != m_subKeys.end() && EqualNoCase((*at)->Name(), name) ? at->get() : nullptr;
}

RegistryKey& RegistryKey::AddSubKey(std::wstring_view name) {
  const auto at = LowerBound(m_subKeys, name);
  // A name differing only in case finds the existing key: adding "run" where "Run" exists returns
  // "Run" with its spelling unchanged.
  if (at != m_subKeys.end() && EqualNoCase((*at)->Name(), name)) return **at;
  return **m_subKeys.insert(at, std::make_unique<RegistryKey>(std::wstring(name)));
}

void RegistryKey::RemoveSubKey(std::wstring_view name) {
  const auto at = LowerBound(m_subKeys, name);
  // A name with no match, in any case, leaves the list untouched.
  if (at != m_subKeys.end() && EqualNoCase((*at)->Name(), name)) m_subKeys.erase(at);
}

const RegistryValue* RegistryKey::FindValue(std::wstring_view name) const {
  const auto at = std::find_if(m_values.begin(), m_values.end(),
                               [&](const RegistryValue& value) { return EqualNoCase(value.name, name); });
  return at != m_values.end() ? &*at : nullptr;
}

void RegistryKey::SetValue(std::wstring_view name, DWORD type, std::vector<BYTE> data) {
  const auto at = std::find_if(m_values.begin(), m_values.end(),
                               [&](const RegistryValue& value) { return EqualNoCase(value.name, name); });
  if (at != m_values.end()) {
    at->type = type;
    at->data = std::move(data);
  } else {
    m_values.push_back(RegistryValue{std::wstring(name), type, std::move(data)});
  }
}

bool RegistryKey::RemoveValue(std::wstring_view name) {
  const auto at = std::find_if(m_values.begin(), m_values.end(),
                               [&](const RegistryValue& value) { return EqualNoCase(value.name, name); });
  // False only when no value of that name exists in any case; the values after it keep their
  // relative order.
  if (at == m_values.end()) return false;
  m_values.erase(at);
  return true;
}

}  // namespace standin::registry
