/*
 * Restores MicroStation's main window when it is minimised and puts it in the foreground; when no
 * main window handle comes back, nothing happens.
 */
#include "app/link/MainWindow.h"

#include <windows.h>
#include <Mstn/MdlApi/msnativewindow.fdf>

void BringMainWindowToFront() {
  const HWND mainWindow = mdlNativeWindow_getMainHandle(0);
  if (mainWindow == nullptr) return;
  if (IsIconic(mainWindow)) ShowWindow(mainWindow, SW_RESTORE);
  SetForegroundWindow(mainWindow);
}
