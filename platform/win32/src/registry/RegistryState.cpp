/*
 * Owns the loaded registry trees and the open-handle table, and turns a KeyPath into keys. Roots()
 * reads registry.json from the sim home folder the first time Resolve, Create or Delete needs the
 * trees. Below HKEY_CLASSES_ROOT, a path is looked up under Software\Classes in the user tree and
 * SOFTWARE\Classes in the machine tree, with the user's key taking precedence. Persist writes both
 * trees back to that file and holds the write while a change set is open.
 */
#include "registry/RegistryState.h"

#include <winerror.h>

#include <cstdio>

#include "standin/NoCase.h"
#include "standin/SimHome.h"
#include "standin/Transcript.h"
#include "standin/Utf8.h"

namespace standin::registry {
namespace {

// These are the prefixes for Hive::kClasses inside each tree; lookups ignore case, so either
// spelling finds an existing key.
const std::vector<std::wstring> kUserClasses{L"Software", L"Classes"};
const std::vector<std::wstring> kMachineClasses{L"SOFTWARE", L"Classes"};

std::optional<Hive> PredefinedHive(HKEY key) {
  if (key == HKEY_CURRENT_USER) return Hive::kUser;
  if (key == HKEY_LOCAL_MACHINE) return Hive::kMachine;
  if (key == HKEY_CLASSES_ROOT) return Hive::kClasses;
  return std::nullopt;
}

}  // namespace

std::vector<const RegistryKey*> ResolvedKey::SubKeys() const {
  std::vector<const RegistryKey*> keys;
  if (own == nullptr) return keys;
  const auto& first = own->SubKeys();
  if (other == nullptr) {
    for (const auto& key : first) keys.push_back(key.get());
    return keys;
  }
  const auto& second = other->SubKeys();
  // Both lists are already in CompareNoCase order, so one pass merges them; on equal names the
  // user's key is taken and the machine's is skipped. Example: user {a, C} and machine {B, c} give
  // a, B, C.
  auto a = first.begin();
  auto b = second.begin();
  while (a != first.end() || b != second.end()) {
    const int order = a == first.end()    ? 1
                      : b == second.end() ? -1
                                          : CompareNoCase((*a)->Name(), (*b)->Name());
    if (order <= 0) {
      keys.push_back(a->get());
      ++a;
      if (order == 0) ++b;
    } else {
      keys.push_back(b->get());
      ++b;
    }
  }
  return keys;
}

RegistryState& RegistryState::Instance() {
  static RegistryState state;
  return state;
}

std::optional<OpenKey> RegistryState::Find(HKEY key) const {
  // A predefined root never enters m_handles; it opens its hive's root with no components.
  if (const auto hive = PredefinedHive(key)) return OpenKey{KeyPath{*hive, {}}, KEY_ALL_ACCESS};
  const auto at = m_handles.find(reinterpret_cast<std::uintptr_t>(key));
  if (at == m_handles.end()) return std::nullopt;
  return at->second;
}

HKEY RegistryState::Open(OpenKey key) {
  // Handles run 0x1000, 0x1004, 0x1008 and on; the counter is only increased, so a closed handle's
  // value is not given out again.
  const std::uintptr_t handle = m_nextHandle;
  m_nextHandle += 4;
  m_handles.emplace(handle, std::move(key));
  return reinterpret_cast<HKEY>(handle);
}

bool RegistryState::Close(HKEY key) {
  if (PredefinedHive(key)) return true;
  return m_handles.erase(reinterpret_cast<std::uintptr_t>(key)) == 1;
}

// Every Windows machine has both Classes keys, so the Classes view always has a root to open.
static void AddClassesKeys(RegistryRoots& roots) {
  // Each step reuses a key of that name when present, so a loaded tree gains only the keys it
  // lacks.
  for (auto [key, prefix] :
       {std::pair{&roots.user, &kUserClasses}, std::pair{&roots.machine, &kMachineClasses}})
    for (const auto& name : *prefix) {
      RegistryKey* next = key->FindSubKey(name);
      key = next != nullptr ? next : &key->AddSubKey(name);
    }
}

RegistryRoots& RegistryState::Roots() {
  if (m_roots) return *m_roots;
  m_file = SimHomeFolder() / "registry.json";
  LoadedRegistry loaded = LoadRegistryFile(m_file);
  if (loaded.roots) {
    m_roots = std::move(loaded.roots);
    AddClassesKeys(*m_roots);
    return *m_roots;
  }
  // Keep the unreadable file aside so nothing in it is lost, and start from an empty registry.
  std::filesystem::path keep = m_file;
  keep += ".unreadable";
  std::error_code ignored;
  // Picks the first free name: registry.json.unreadable, then .unreadable.1, .unreadable.2 and on.
  // A failed rename is ignored and the registry still starts empty.
  for (int number = 1; std::filesystem::exists(keep, ignored); ++number) {
    keep = m_file;
    keep += ".unreadable." + std::to_string(number);
  }
  std::filesystem::rename(m_file, keep, ignored);
  const std::wstring message = L"the registry file " + FromUtf8(m_file.string()) + L" cannot be read (" +
                               FromUtf8(loaded.error) + L"); it was kept as " +
                               FromUtf8(keep.filename().string()) + L" and the registry starts empty";
  std::fprintf(stderr, "tessarine-sim: %s\n", ToUtf8(message).c_str());
  TranscriptWrite(L"Registry", message);
  m_roots.emplace();
  AddClassesKeys(*m_roots);
  return *m_roots;
}

// Calls FindSubKey once per name, prefix first. On a missing component, depth gets the count of
// components found; on a missing prefix key, depth is left as the caller set it.
RegistryKey* RegistryState::Walk(RegistryKey& root, const std::vector<std::wstring>& prefix,
                                 const std::vector<std::wstring>& components, std::size_t* depth) {
  RegistryKey* key = &root;
  for (const auto& name : prefix)
    if ((key = key->FindSubKey(name)) == nullptr) return nullptr;
  for (std::size_t i = 0; i < components.size(); ++i) {
    RegistryKey* next = key->FindSubKey(components[i]);
    if (next == nullptr) {
      if (depth != nullptr) *depth = i;
      return nullptr;
    }
    key = next;
  }
  if (depth != nullptr) *depth = components.size();
  return key;
}

ResolvedKey RegistryState::Resolve(const KeyPath& path) {
  RegistryRoots& roots = Roots();
  switch (path.hive) {
    case Hive::kUser:
      return {Walk(roots.user, {}, path.components, nullptr), nullptr};
    case Hive::kMachine:
      return {Walk(roots.machine, {}, path.components, nullptr), nullptr};
    case Hive::kClasses:
      break;
  }
  // A user key wins and carries the machine's key, possibly null, as other; without a user key,
  // the machine's key, or null, stands alone.
  RegistryKey* user = Walk(roots.user, kUserClasses, path.components, nullptr);
  RegistryKey* machine = Walk(roots.machine, kMachineClasses, path.components, nullptr);
  if (user != nullptr) return {user, machine};
  return {machine, nullptr};
}

RegistryKey* RegistryState::Create(const KeyPath& path, bool& created) {
  RegistryRoots& roots = Roots();
  RegistryKey* key = nullptr;
  std::vector<std::wstring> components = path.components;
  switch (path.hive) {
    case Hive::kUser:
      key = &roots.user;
      break;
    case Hive::kMachine:
      key = &roots.machine;
      break;
    case Hive::kClasses: {
      // A new key below the Classes view goes where the deeper part of its path already exists:
      // the user's tree when the user has it, else the machine's.
      std::size_t userDepth = 0;
      std::size_t machineDepth = 0;
      Walk(roots.user, kUserClasses, components, &userDepth);
      Walk(roots.machine, kMachineClasses, components, &machineDepth);
      // Ties go to the user only if the user tree has at least one component. Example: for A\B
      // with the user holding A and the machine holding A\B, depths are 1 and 2, so the key goes
      // in the machine tree; with neither holding A, both stay 0 and it goes there too.
      const bool user = userDepth > 0 && userDepth >= machineDepth;
      key = user ? &roots.user : &roots.machine;
      const auto& prefix = user ? kUserClasses : kMachineClasses;
      components.insert(components.begin(), prefix.begin(), prefix.end());
      break;
    }
  }
  created = false;
  // The limit is counted after the Classes prefix is added, so it measures from the tree's root.
  if (components.size() > static_cast<std::size_t>(kMaxKeyDepth)) return nullptr;
  for (const auto& name : components) {
    RegistryKey* next = key->FindSubKey(name);
    // Reassigned at each step, so it reports only on the last component; an empty path returns the
    // root with created false.
    created = next == nullptr;
    key = created ? &key->AddSubKey(name) : next;
  }
  return key;
}

LONG RegistryState::Delete(const KeyPath& path) {
  if (path.components.empty()) return ERROR_ACCESS_DENIED;
  const ResolvedKey key = Resolve(path);
  if (!key) return ERROR_FILE_NOT_FOUND;
  // Only own's sub-keys block deletion; its values go with it.
  if (!key.own->SubKeys().empty()) return ERROR_ACCESS_DENIED;
  // The key removed is the one values come from; find its parent in the same tree.
  RegistryRoots& roots = Roots();
  std::vector<std::wstring> parentPath = path.components;
  parentPath.pop_back();
  RegistryKey* parent = nullptr;
  switch (path.hive) {
    case Hive::kUser:
      parent = Walk(roots.user, {}, parentPath, nullptr);
      break;
    case Hive::kMachine:
      parent = Walk(roots.machine, {}, parentPath, nullptr);
      break;
    case Hive::kClasses:
      parent = Walk(roots.user, kUserClasses, path.components, nullptr) == key.own
                   ? Walk(roots.user, kUserClasses, parentPath, nullptr)
                   : Walk(roots.machine, kMachineClasses, parentPath, nullptr);
      break;
  }
  parent->RemoveSubKey(path.components.back());
  return ERROR_SUCCESS;
}

void RegistryState::Persist() {
  if (!m_roots) return;
  // Example: Begin, Begin, Persist, End, End writes once, at the second End.
  if (m_changeSets > 0) {
    m_unsaved = true;
    return;
  }
  m_unsaved = false;
  // m_unsaved is already cleared, so a failed write is reported but not retried before the next
  // Persist.
  if (const std::error_code error = SaveRegistryFile(*m_roots, m_file)) {
    const std::wstring message = L"the registry file " + FromUtf8(m_file.string()) + L" cannot be written: " +
                                 FromUtf8(error.message());
    std::fprintf(stderr, "tessarine-sim: %s\n", ToUtf8(message).c_str());
    TranscriptWrite(L"Registry", message);
  }
}

void RegistryState::EndChangeSet() {
  if (--m_changeSets == 0 && m_unsaved) Persist();
}

}  // namespace standin::registry
