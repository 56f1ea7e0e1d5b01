#pragma once
// The standard controls. Each holds its state with its window, so a control reached through
// GetDlgItem and one bound to a member by DDX_Control see the same state. Changes made through
// these functions send no notification; the user's own actions (standin/UserActions.h) do.

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  BOOL Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCheck() const;
  void SetCheck(int nCheck);
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Selects from nStartChar to nEndChar (clamped to the text; -1 as the start removes the
  // selection, -1 as the end means the end of the text).
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  // The most characters the user may type; 0 means no limit of its own.
  void SetLimitText(UINT nMax);
  UINT GetLimitText() const;
  void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
  void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
  void SetReadOnly(BOOL bReadOnly = TRUE);
};

// Items of a combo box or list box: text and a data value each, one selection.
class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int AddString(LPCWSTR lpszString);
  int InsertString(int nIndex, LPCWSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  // Selects the item (and shows its text); -1 clears the selection. CB_ERR for a bad index.
  int SetCurSel(int nSelect);
  int GetLBText(int nIndex, LPWSTR lpszText) const;
  void GetLBText(int nIndex, std::wstring& rString) const;
  int GetLBTextLen(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  // The first item after nStartAfter (-1: from the top) whose text starts with the string,
  // ignoring case, or CB_ERR.
  int FindString(int nStartAfter, LPCWSTR lpszString) const;
  // The same, with the whole text equal (ignoring case).
  int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
  // Selects the item FindString finds; its index, or CB_ERR (the selection is then unchanged).
  int SelectString(int nStartAfter, LPCWSTR lpszString);
  // The width of the drop-down list, at least the combo's own; CB_ERR for a negative width.
  int SetDroppedWidth(UINT nWidth);
  int GetDroppedWidth() const;

  // Owner-drawn combo boxes draw and measure their own items; the stand-in's paint calls these
  // through the parent, which reflects WM_DRAWITEM and WM_MEASUREITEM to the control.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int AddString(LPCWSTR lpszItem);
  int InsertString(int nIndex, LPCWSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetText(int nIndex, LPWSTR lpszBuffer) const;
  void GetText(int nIndex, std::wstring& rString) const;
  int GetTextLen(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
};
