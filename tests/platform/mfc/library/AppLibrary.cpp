// A library with an application object of its own, as a deliverable has: it writes to the
// transcript what the class library runs and under which module state.

#include <afxwin.h>
#include <standin/Transcript.h>

#include <string>

namespace {

std::wstring StateText() {
  const bool own = AfxGetModuleState() == AfxGetStaticModuleState();
  return std::wstring(own ? L"own state" : L"another state") + L", app " +
         (AfxGetApp() != nullptr ? AfxGetApp()->m_strAppName : L"none");
}

class CAppLibrary : public CWinApp {
 public:
  BOOL InitInstance() override {
    standin::TranscriptWrite(L"AppLibrary", L"InitInstance: " + StateText());
    return CWinApp::InitInstance();
  }
  int ExitInstance() override {
    standin::TranscriptWrite(L"AppLibrary", L"ExitInstance: " + StateText());
    return CWinApp::ExitInstance();
  }
};

CAppLibrary theApp;

}  // namespace

// The instance handle the library's own state was given.
extern "C" __attribute__((visibility("default"))) HINSTANCE AppLibraryInstance() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxGetInstanceHandle();
}
