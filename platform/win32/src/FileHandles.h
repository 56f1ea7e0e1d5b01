#pragma once
// Handles of files made by CreateFileW, which CloseHandle closes as it closes other handles.

#include <windef.h>

namespace standin {

// Closes the file behind `handle`; false (ERROR_INVALID_HANDLE) when it is no file's handle.
bool CloseFileHandle(HANDLE handle);

}  // namespace standin
