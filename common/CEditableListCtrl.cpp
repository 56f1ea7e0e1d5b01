/*
 * Makes the cells of a list control editable in place, from column m_nFirstEditableColumn on. A
 * double-click on a cell's label opens one shared edit box over that cell. The end-edit and
 * cancel-edit messages close the box again. Each step is passed on to the parent window, with the
 * row in wParam and the column in lParam. The box is created at the first edit, then hidden and
 * reused.
 */
#include "common/CEditableListCtrl.h"

#include <string>

IMPLEMENT_DYNAMIC(CEditableListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CEditableListCtrl, CListCtrl)
ON_WM_DESTROY()
ON_NOTIFY_REFLECT(NM_DBLCLK, &CEditableListCtrl::OnNMDblclk)
ON_MESSAGE(WM_LIST_CANCEL_EDIT, &CEditableListCtrl::OnCancelEdit)
ON_MESSAGE(WM_LIST_END_EDIT, &CEditableListCtrl::OnEndEdit)
END_MESSAGE_MAP()

namespace {
constexpr DWORD kEditBoxStyle = WS_CHILD | WS_BORDER | ES_WANTRETURN | ES_AUTOHSCROLL;
static_assert(kEditBoxStyle == 0x40801080);
}  // namespace

void CEditableListCtrl::OnDestroy() {
  // The box is a child of the list, so it is destroyed before the list's own teardown runs.
  if (m_editBox.m_hWnd != nullptr) m_editBox.DestroyWindow();
  CListCtrl::OnDestroy();
}

void CEditableListCtrl::OnNMDblclk(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  LVHITTESTINFO hit{activate->ptAction, 0, -1, 0, 0};
  // Only a hit on an item's label counts. A double-click on empty space or outside the cell text
  // does nothing.
  if (SubItemHitTest(&hit) < 0 || (hit.flags & LVHT_ONITEMLABEL) == 0) return;
  if (hit.iSubItem < m_nFirstEditableColumn) return;
  RECT cell{};
  if (!GetSubItemRect(hit.iItem, hit.iSubItem, LVIR_LABEL, cell)) return;
  // This reuses the box if it already exists, so only the first edit creates a window.
  if (!OpenEditBox(cell)) return;
  m_editBox.SetCell(hit.iItem, hit.iSubItem);
  m_editBox.SetWindowText(GetItemText(hit.iItem, hit.iSubItem).c_str());
  m_editBox.MoveWindow(cell);
  m_editBox.ShowWindow(SW_SHOW);
  m_editBox.SetFocus();
  TellParent(WM_LIST_BEGIN_EDIT, static_cast<WPARAM>(hit.iItem), static_cast<LPARAM>(hit.iSubItem));
}

bool CEditableListCtrl::OpenEditBox(const RECT& cell) {
  if (m_editBox.m_hWnd != nullptr) return true;
  if (!m_editBox.Create(kEditBoxStyle, cell, this, kEditBoxId)) return false;
  m_editBox.SetFont(GetFont());
  return true;
}

LRESULT CEditableListCtrl::OnEndEdit(WPARAM wParam, LPARAM lParam) {
  if (m_editBox.m_hWnd == nullptr) return 0;
  std::wstring text;
  m_editBox.GetWindowText(text);
  // The new text is in the list before the parent is told, so the parent reads the edited value.
  SetItemText(static_cast<int>(wParam), static_cast<int>(lParam), text.c_str());
  HideEdit();
  TellParent(WM_LIST_END_EDIT, wParam, lParam);
  return 0;
}

LRESULT CEditableListCtrl::OnCancelEdit(WPARAM wParam, LPARAM lParam) {
  if (m_editBox.m_hWnd == nullptr) return 0;
  HideEdit();
  TellParent(WM_LIST_CANCEL_EDIT, wParam, lParam);
  return 0;
}

void CEditableListCtrl::HideEdit() {
  m_editBox.MoveWindow(RECT{0, 0, 0, 0});
  m_editBox.ShowWindow(SW_HIDE);
  // Focus goes back to the list only if the box held it, so focus that is already elsewhere stays
  // where it is.
  if (CWnd::GetFocus() == &m_editBox) SetFocus();
}

void CEditableListCtrl::TellParent(UINT message, WPARAM wParam, LPARAM lParam) const {
  // SendMessage waits until the parent has handled the notice before this returns.
  if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
}
