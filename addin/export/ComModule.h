#pragma once
// The add-in's COM module: its live objects and server locks, which keep the library loaded.

#include <windows.h>

void ComModuleLock();
void ComModuleUnlock();
LONG ComModuleLockCount();
