#pragma once
// The add-in library's application object: it starts the COM module when the library is loaded
// and ends it when the library is unloaded.

#include <afxwin.h>

class CXTessarineApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  int ExitInstance() override;
};
