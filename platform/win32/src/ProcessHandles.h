#pragma once
// Processes of this machine: whether one runs, and handles of those opened by OpenProcess, which
// CloseHandle closes as it closes other handles.

#include <sys/types.h>
#include <windef.h>

namespace standin {

// Whether `process` runs; one of another user runs too, though it may not be signalled.
bool ProcessRuns(pid_t process);

// Closes `handle` when it is a process's; false, and nothing changed, when it is not.
bool CloseProcessHandle(HANDLE handle);

}  // namespace standin
