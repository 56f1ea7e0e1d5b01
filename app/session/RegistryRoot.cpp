#include "app/session/RegistryRoot.h"

#include "common/CRegistry.h"

#include <winreg.h>

// Fixes the root key and folder that the registry helper uses for later reads and writes.
void SetNorvoRegistryRoot() {
  CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
}
