#include <afxwin.h>

#include <map>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

// The application of each module state.
std::map<AFX_MODULE_STATE*, CWinApp*>& Applications() {
  static std::map<AFX_MODULE_STATE*, CWinApp*> applications;
  return applications;
}

}  // namespace

CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pModuleState(AfxGetModuleState()) {
  m_hInstance = m_pModuleState->m_hCurrentInstanceHandle;
  m_strAppName = lpszAppName != nullptr ? lpszAppName : m_pModuleState->m_strAppName;
  Applications()[m_pModuleState] = this;
}

CWinApp::~CWinApp() {
  const auto found = Applications().find(m_pModuleState);
  if (found != Applications().end() && found->second == this) Applications().erase(found);
}

CWinApp* AfxGetApp() {
  const auto found = Applications().find(AfxGetModuleState());
  return found != Applications().end() ? found->second : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
  return AfxGetModuleState()->m_hCurrentInstanceHandle;
}
HINSTANCE AfxGetResourceHandle() {
  return AfxGetModuleState()->m_hCurrentResourceHandle;
}
void AfxSetResourceHandle(HINSTANCE hInstResource) {
  AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

CWnd* AfxGetMainWnd() {
  const CWinApp* app = AfxGetApp();
  return app != nullptr ? app->m_pMainWnd : nullptr;
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT) {
  const CWinApp* app = AfxGetApp();
  const std::wstring& appName = app != nullptr ? app->m_strAppName : AfxGetModuleState()->m_strAppName;
  const CWnd* owner = AfxGetMainWnd();
  return ::MessageBoxW(owner != nullptr ? owner->m_hWnd : nullptr, lpszText,
                       appName.empty() ? nullptr : appName.c_str(), nType);
}
