#pragma once
// The class library's windows: command targets with message maps, CWnd over a window of the
// win32 stand-in, dialogs built from dialog templates, data exchange, the standard controls,
// popup menus, message boxes and the application object. Dialogs are headless: a modal dialog,
// message box or menu asks the installed user driver (standin/UserDriver.h) what the user does.

#include <afx.h>
#include <afxgdi_.h>
#include <afxmsg_.h>
#include <windows.h>

#include <string>
#include <vector>

// Thrown by data exchange after it has told the user what is wrong; UpdateData catches it.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
};
[[noreturn]] void AfxThrowUserException();

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // The entry of this object's message map (searched from the most derived class down) that
  // takes the message, or null.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// A font: a face name and a size in points. Fonts are shared by handle: the same face and size
// give the same handle, which lives as long as the process.
class CFont : public CObject {
 public:
  HANDLE m_hObject = nullptr;
  operator HANDLE() const { return m_hObject; }
  // The font of the handle, or null for a handle that is no font.
  static CFont* FromHandle(HANDLE hFont);

  BOOL CreatePointFont(int nPointHeight, LPCWSTR lpszFaceName);
  // Forgets the handle (the shared font itself stays).
  BOOL DeleteObject();
  std::wstring GetFaceName() const;
  // Tenths of a point, as CreatePointFont takes them.
  int GetPointHeight() const;
};

class CDataExchange;
class CMenu;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  // A CWnd still attached to a window destroys it.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The object attached to the window; for a window without one, a temporary object that lives
  // until the window is destroyed. Null for null or a window that does not exist.
  static CWnd* FromHandle(HWND hWnd);
  // The object attached to the window, or null.
  static CWnd* FromHandlePermanent(HWND hWnd);
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  // Attaches this object to a window made elsewhere (a dialog's control): its messages then go
  // through this object's message map.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  // Makes a window of a class the library registers ("AfxWnd", or a control class such as
  // "Button", "Edit", "ComboBox", "ListBox", "Static", "SysListView32", "msctls_updown32").
  virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID);
  BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL DestroyWindow();

  CWnd* GetParent() const;
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  void SetWindowText(LPCWSTR lpszString);
  int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(std::wstring& rString) const;
  int GetWindowTextLength() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  DWORD GetStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  // A child's rectangle is in its parent's client coordinates, any other window's on the screen.
  void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
  // The window's rectangle on the screen: a child's lies at its parent's client origin plus its
  // own position. The windows here have no frame, so the client area fills the window.
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void ScreenToClient(LPRECT lpRect) const;
  // Centres the window over pAlternateOwner, else its parent, else the screen.
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  // The font the window draws its text with (a dialog's controls take the dialog's).
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  // The window's big (caption, task switcher) or small icon, through WM_SETICON and WM_GETICON.
  // Returns the icon it had before.
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;
  // A device context that measures text in the window's font; give it back with ReleaseDC.
  CDC* GetDC();
  int ReleaseDC(CDC* pDC);

  // The keyboard focus, which the library keeps: moving it sends WM_KILLFOCUS to the window
  // losing it and WM_SETFOCUS to the one gaining it. Returns the window that had it.
  CWnd* SetFocus();
  static CWnd* GetFocus();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  void SetDlgItemText(int nID, LPCWSTR lpszString);
  int GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, std::wstring& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

  int MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // Moves values from the controls to the members (TRUE, checking them) or back (FALSE).
  // Returns FALSE when a value was refused; the user has then been told why.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // The message as the window receives it: the message map first, then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A key or mouse message before it is dispatched; TRUE when this window consumed it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // The window's reply to a message reflected back from it by its parent (WM_NOTIFY,
  // WM_DRAWITEM, WM_MEASUREITEM); TRUE when handled.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Called when the window is gone and this object is detached from it.
  virtual void PostNcDestroy() {}
  // Called when the object is attached to a window made elsewhere.
  virtual void PreSubclassWindow() {}
  // The default handling of the message now being handled.
  LRESULT Default();

  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);

  DECLARE_MESSAGE_MAP()

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  // The window is gone: forget it and let the object act (PostNcDestroy).
  void OnFinalDestroy();
};

// The window procedure of every window class the library registers.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Shows a message box owned by the application's main window; the result is the button pressed.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

#include <afxapp_.h>
#include <afxctl_.h>
#include <afxdlg_.h>
