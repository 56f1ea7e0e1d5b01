#pragma once
// Stand-in controls of the registry that Windows has no call for.

namespace standin {

// Drops the registry held in memory and reads it again from the simulator home's registry.json,
// as a new process would. Open key handles stay valid and refer to the same paths.
void ReloadRegistry();

}  // namespace standin
