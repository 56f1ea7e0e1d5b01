#pragma once
// Stand-in controls of the registry that Windows has no call for.

namespace standin {

// Drops the registry held in memory and reads it again from the simulator home's registry.json,
// as a new process would. Open key handles stay valid and refer to the same paths.
void ReloadRegistry();

// While one lives, the registry's changes are kept in memory and written to its file once, when
// the last one ends: a registration script of many keys saves once, not once per key.
class RegistryChangeSet {
 public:
  RegistryChangeSet();
  ~RegistryChangeSet();
  RegistryChangeSet(const RegistryChangeSet&) = delete;
  RegistryChangeSet& operator=(const RegistryChangeSet&) = delete;
};

}  // namespace standin
