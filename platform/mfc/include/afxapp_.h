#pragma once
// The application object and popup menus.

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Becomes the application of the module state in force when it is constructed. An application
  // object of a library loaded with LoadLibraryW belongs to that library's own state instead; it
  // is run (InitInstance under that state) when the library is attached, and ended
  // (ExitInstance) when the library's last reference is freed.
  explicit CWinApp(LPCWSTR lpszAppName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }

  // The shared icon of a group icon resource of the current resource module (else of the
  // application's own module), at the system's icon size; null when neither has it.
  HICON LoadIcon(LPCWSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const;

  HINSTANCE m_hInstance = nullptr;
  std::wstring m_strAppName;
  CWnd* m_pMainWnd = nullptr;

 private:
  friend struct CWinAppLibraries;
  AFX_MODULE_STATE* m_pModuleState;
  const void* m_pLibraryBase = nullptr;  // the library the object lives in; null in the program
  std::wstring m_strGivenAppName;
};

// The application of the module state in force, or null.
CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
CWnd* AfxGetMainWnd();

// A popup menu: items with command ids and texts, separators and sub-menus. Menus are kept by
// handle, so a menu handed over by handle is the same menu.
class CMenu : public CObject {
 public:
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  static CMenu* FromHandle(HMENU hMenu);

  BOOL CreatePopupMenu();
  // Makes the menu registered under the resource id for the current resource module
  // (standin/DialogTemplates.h); FALSE when there is none.
  BOOL LoadMenu(UINT nIDResource);
  BOOL DestroyMenu();
  BOOL Attach(HMENU hMenu);
  HMENU Detach();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  int GetMenuString(UINT nIDItem, std::wstring& rString, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);

  // Asks the user driver which command the user picks. With TPM_RETURNCMD the command is
  // returned (0 when dismissed); otherwise it is posted to pWnd as WM_COMMAND and the result is
  // TRUE when one was picked.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};
