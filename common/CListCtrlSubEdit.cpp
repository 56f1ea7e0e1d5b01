/*
 * Carries one in-place edit of a list cell: the list tells the box which cell it is for, and the
 * box reports the end of the edit to that list with synchronous messages. Enter commits and Escape
 * cancels, each at most once. Focus arriving opens the edit and focus leaving hides the box; if no
 * key ended the edit first, leaving commits the text.
 */
#include "common/CListCtrlSubEdit.h"

#include "common/CEditableListCtrl.h"

IMPLEMENT_DYNAMIC(CListCtrlSubEdit, CEdit)

BEGIN_MESSAGE_MAP(CListCtrlSubEdit, CEdit)
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CListCtrlSubEdit::SetCell(int nItem, int nSubItem) {
  m_nItem = nItem;
  m_nSubItem = nSubItem;
}

BOOL CListCtrlSubEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    // The key is stored before the send so that, if the focus leaves the box while the list
    // handles the message, OnKillFocus sees a nonzero key and does not send a second end-edit.
    m_nEndKey = static_cast<int>(pMsg->wParam);
    if (m_nEndKey == VK_RETURN)
      m_pOwner->SendMessage(WM_LIST_END_EDIT, static_cast<WPARAM>(m_nItem), static_cast<LPARAM>(m_nSubItem));
    else
      m_pOwner->SendMessage(WM_LIST_CANCEL_EDIT, 0, 0);
    // Returning TRUE consumes the key, so the dialog never gets it.
    return TRUE;
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CListCtrlSubEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  ShowWindow(SW_HIDE);
  // Enter and Escape have ended the edit already; the focus leaving after them commits nothing.
  if (m_nEndKey != 0) return;
  m_pOwner->SendMessage(WM_LIST_END_EDIT, static_cast<WPARAM>(m_nItem), static_cast<LPARAM>(m_nSubItem));
}

void CListCtrlSubEdit::OnSetFocus(CWnd* pOldWnd) {
  CEdit::OnSetFocus(pOldWnd);
  // Selecting the whole text lets the first keystroke replace the old value, and clearing the end
  // key marks the edit as open again.
  SetSel(0, 65535);
  m_nEndKey = 0;
}
