#pragma once
// The one-line edit box a CEditableListCtrl opens over the cell being edited. Enter and Escape
// end the edit here, before the dialog could take them for its default or Cancel button; losing
// the focus any other way keeps the typed text.

#include <afxwin.h>

class CEditableListCtrl;

class CListCtrlSubEdit : public CEdit {
  DECLARE_DYNAMIC(CListCtrlSubEdit)

 public:
  explicit CListCtrlSubEdit(CEditableListCtrl* pOwner) : m_pOwner(pOwner) {}

  // The cell the next edit is for.
  void SetCell(int nItem, int nSubItem);
  int GetItem() const { return m_nItem; }
  int GetSubItem() const { return m_nSubItem; }
  // 0 while an edit is open; VK_RETURN or VK_ESCAPE once one of them ended it.
  int GetEndKey() const { return m_nEndKey; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnSetFocus(CWnd* pOldWnd);

  DECLARE_MESSAGE_MAP()

 private:
  int m_nItem = -1;
  int m_nSubItem = -1;
  int m_nEndKey = 0;
  CEditableListCtrl* m_pOwner;
};
