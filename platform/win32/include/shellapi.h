#pragma once
// The shell's open verb. Nothing is opened here: every request is recorded (see
// standin/Shell.h), written to the transcript and appended to shell.log in the simulator's home.

#include <windef.h>

// The functions have C linkage, as on Windows, so a module can also be asked for them by name.
extern "C" {

// Returns a value above 32 on success, as Windows does.
HINSTANCE WINAPI ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                               LPCWSTR lpDirectory, INT nShowCmd);

}  // extern "C"
