#pragma once
// What Windows tells a library's entry point (DllMain) when the library is attached to the process
// and detached from it, for the run-time libraries that start and stop a library's own parts.
// Loaded is told after LoadLibraryW brought in a library the process did not hold (its static
// objects made); a false answer fails the load, as a failing DllMain does. Unloading is told when
// FreeLibrary gives up the last reference, before the library goes.

#include <windef.h>

namespace standin {

using LibraryLoaded = bool (*)(HMODULE module);
using LibraryUnloading = void (*)(HMODULE module);

void AddLibraryObserver(LibraryLoaded loaded, LibraryUnloading unloading);

}  // namespace standin
