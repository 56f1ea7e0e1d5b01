#pragma once
// Handles of processes opened by OpenProcess, which CloseHandle closes as it closes other handles.

#include <windef.h>

namespace standin {

// Closes `handle` when it is a process's; false, and nothing changed, when it is not.
bool CloseProcessHandle(HANDLE handle);

}  // namespace standin
