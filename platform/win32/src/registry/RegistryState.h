#pragma once
// The process's registry: the two root trees, the open key handles, and how a path below a root
// (HKEY_CLASSES_ROOT included) resolves to keys. Every member is used under Lock().

#include <winreg.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "registry/RegistryFile.h"

namespace standin::registry {

enum class Hive { kUser, kMachine, kClasses };

struct KeyPath {
  Hive hive = Hive::kUser;
  std::vector<std::wstring> components;
};

struct OpenKey {
  KeyPath path;
  REGSAM access = 0;
};

// A key as seen through a path. Below HKEY_CLASSES_ROOT a key may exist for the user, for the
// machine or both: `own` is the one values come from (the user's first), `other` the machine's
// key of the same name when the user has one too; their sub-keys merge.
struct ResolvedKey {
  RegistryKey* own = nullptr;
  RegistryKey* other = nullptr;
  explicit operator bool() const { return own != nullptr; }
  // Sub-keys in name order, a name both have listed once (the user's).
  std::vector<const RegistryKey*> SubKeys() const;
};

class RegistryState {
 public:
  static RegistryState& Instance();

  std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

  // The key handle's path and rights; predefined roots open with every right. Nothing for a handle
  // that is not open.
  std::optional<OpenKey> Find(HKEY key) const;
  HKEY Open(OpenKey key);
  bool Close(HKEY key);

  ResolvedKey Resolve(const KeyPath& path);
  // Makes every missing key of the path; `created` tells whether the last one was new. Nothing is
  // made, and the result is null, for a key deeper than kMaxKeyDepth.
  RegistryKey* Create(const KeyPath& path, bool& created);
  // LSTATUS of deleting the key at the path: it must exist and have no sub-keys.
  LONG Delete(const KeyPath& path);

  // Writes the trees through to the file; inside a change set, once when the last one ends.
  void Persist();
  void BeginChangeSet() { ++m_changeSets; }
  void EndChangeSet();
  // Forgets the trees; the next use reads the file again.
  void Forget() { m_roots.reset(); }

 private:
  RegistryRoots& Roots();
  RegistryKey* Walk(RegistryKey& root, const std::vector<std::wstring>& prefix,
                    const std::vector<std::wstring>& components, std::size_t* depth);

  std::mutex m_mutex;
  std::optional<RegistryRoots> m_roots;
  std::filesystem::path m_file;
  std::map<std::uintptr_t, OpenKey> m_handles;
  std::uintptr_t m_nextHandle = 0x1000;
  int m_changeSets = 0;
  bool m_unsaved = false;
};

}  // namespace standin::registry
