#pragma once
// The application object of the class library: one per process, constructed when MicroStation
// loads the library and destroyed when it unloads it.

#include <afxwin.h>

class CTessarineApp : public CWinApp {
 public:
  CTessarineApp() : CWinApp(nullptr) {}
  // Keeps the module's instance handle, from which the dialogs load their icon.
  BOOL InitInstance() override;
};

// The instance handle of the application's module, set once by InitInstance.
extern HINSTANCE g_hInstance;
