#pragma once
// The message spy: when TESSARINE_SPY names a file, every SendMessageW and PostMessageW is
// appended to it as one JSON line. The variable is read once; with it unset a call costs one
// branch.

#include <winuser.h>

namespace standin::windows {

bool SpyEnabled();
void SpyMessage(const char* call, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace standin::windows
