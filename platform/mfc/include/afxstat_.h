#pragma once
// Module states of the class library. Each deliverable has its own state; an entry point that
// reaches the library switches to it for its duration with AFX_MANAGE_STATE, which restores the
// caller's state when the scope ends, also when it is left by an exception.

#include <windef.h>

#include <string>

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  std::wstring m_strAppName;
};

// The state in force on this thread: the process's own until an entry point switches.
AFX_MODULE_STATE* AfxGetModuleState();
// The process's own state (the host's).
AFX_MODULE_STATE* AfxGetAppModuleState();
// Makes pNewState the state in force on this thread and returns the one it replaces.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pNewState);

// The calling module's own state: each shared library that compiles this gets its own copy,
// because the function and its static object are hidden inside that library.
__attribute__((visibility("hidden"))) inline AFX_MODULE_STATE* AfxGetStaticModuleState() {
  static AFX_MODULE_STATE state;
  return &state;
}

// Makes a library's own state known to the class library, which gives it the library's handles
// (and runs the library's application object) when LoadLibraryW attaches the library.
void AfxRegisterStaticModuleState(AFX_MODULE_STATE* pModuleState);

namespace afxstandin {
struct StaticModuleStateRegistration {
  StaticModuleStateRegistration() { AfxRegisterStaticModuleState(AfxGetStaticModuleState()); }
};
}  // namespace afxstandin
// One per library (or program), made when the library's static objects are.
__attribute__((
    visibility("hidden"))) inline afxstandin::StaticModuleStateRegistration afxStaticModuleStateRegistration;

class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pModuleState)
      : m_pPrevModuleState(AfxSetModuleState(pModuleState)) {}
  ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_pPrevModuleState); }
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_pPrevModuleState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)
