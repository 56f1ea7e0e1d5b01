/*
 * One process-wide atomic count of module locks; DllCanUnloadNow lets the library go only at zero.
 */
#include "addin/export/ComModule.h"

#include <atomic>

namespace {

std::atomic<LONG> g_moduleLocks{0};

}  // namespace

void ComModuleLock() {
  ++g_moduleLocks;
}

void ComModuleUnlock() {
  --g_moduleLocks;
}

LONG ComModuleLockCount() {
  return g_moduleLocks;
}
