#pragma once
// A report-view list whose cells the user edits in place: a double-click on a cell opens an edit
// box over it, Enter or a click elsewhere writes the text into the cell, Escape throws it away.
// The parent hears of each step so that it can check the value and keep its own data in step.

#include <afxcmn.h>

#include "common/CListCtrlSubEdit.h"

// Sent, never posted, so the parent's handler has run when the list's own returns. They travel
// only between a list, its edit box and the list's parent.
// Edit box to list, then list to parent once the text is in the cell: wParam item, lParam
// sub-item.
constexpr UINT WM_LIST_END_EDIT = WM_USER + 101;
// Edit box to list, then list to parent after Escape: wParam and lParam 0.
constexpr UINT WM_LIST_CANCEL_EDIT = WM_USER + 102;
// List to parent when an edit box opens: wParam item, lParam sub-item.
constexpr UINT WM_LIST_BEGIN_EDIT = WM_USER + 103;
static_assert(WM_LIST_END_EDIT == 0x465 && WM_LIST_CANCEL_EDIT == 0x466 && WM_LIST_BEGIN_EDIT == 0x467);

class CEditableListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CEditableListCtrl)

 public:
  static constexpr UINT kEditBoxId = 3999;

  CEditableListCtrl() = default;

  // Columns before this one are not edited in place; the owning dialog sets it before use.
  int m_nFirstEditableColumn = 0;

  CListCtrlSubEdit& GetEditBox() { return m_editBox; }

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnNMDblclk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnCancelEdit(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEndEdit(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  bool OpenEditBox(const RECT& cell);
  // Parks the edit box out of sight; the focus comes back to the list when the box had it
  // (Enter or Escape), not when the user moved it to another control.
  void HideEdit();
  void TellParent(UINT message, WPARAM wParam, LPARAM lParam) const;

  CListCtrlSubEdit m_editBox{this};
};
