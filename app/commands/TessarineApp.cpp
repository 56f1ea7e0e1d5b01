/*
 * Defines the single application object and keeps its module's instance handle.
 */
#include "app/commands/TessarineApp.h"

HINSTANCE g_hInstance = nullptr;

namespace {
CTessarineApp theApp;
}  // namespace

BOOL CTessarineApp::InitInstance() {
  CWinApp::InitInstance();
  g_hInstance = m_hInstance;
  return TRUE;
}
