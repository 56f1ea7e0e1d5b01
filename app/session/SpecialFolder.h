#pragma once

#include <string>

// The path of a shell special folder (a CSIDL value) with a trailing backslash. Returns 1 and sets
// path, or 0 and leaves path unchanged when the shell gives no path.
int GetSpecialFolderPath(std::wstring& path, int csidl);
