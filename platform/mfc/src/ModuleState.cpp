/*
 * Keeps one process-wide module state plus an optional per-thread override; AfxGetModuleState
 * returns the override when one is set, and AfxSetModuleState returns whichever state was current
 * before.
 */
#include <afxstat_.h>

namespace {

AFX_MODULE_STATE g_appModuleState;
thread_local AFX_MODULE_STATE* g_currentModuleState = nullptr;

}  // namespace

AFX_MODULE_STATE* AfxGetAppModuleState() {
  return &g_appModuleState;
}

AFX_MODULE_STATE* AfxGetModuleState() {
  return g_currentModuleState != nullptr ? g_currentModuleState : &g_appModuleState;
}

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pNewState) {
  AFX_MODULE_STATE* previous = AfxGetModuleState();
  g_currentModuleState = pNewState;
  return previous;
}
