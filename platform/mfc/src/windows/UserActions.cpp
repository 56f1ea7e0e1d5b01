/*
 * Simulates user input on controls by changing their recorded state directly and sending the
 * notifications the parent would get from a real control. Each action first moves focus to the
 * control through CWnd::SetFocus, so focus messages arrive before the change. Button clicks change
 * the check state according to the button style. Typing is cut to the control's limit. Selections
 * and list-view clicks update items and rows and notify the parent. Key presses are offered to
 * PreTranslateMessage up the parent chain before falling back to dialog or window messages.
 * Owner-drawn combos are painted into a Drawing by asking the parent to measure and draw each item
 * in turn.
 */
#include "standin/UserActions.h"

#include <afxcmn.h>

#include "standin/Drawing.h"

#include "windows/ControlState.h"

using afxstandin::ClassNameOf;
using afxstandin::StateOf;

namespace standin {

namespace {

DWORD StyleOf(HWND hWnd) {
  return static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE));
}

void NotifyParent(HWND hControl, WORD code) {
  // With no parent, nothing is sent.
  const HWND parent = GetParent(hControl);
  if (parent != nullptr)
    SendMessageW(parent, WM_COMMAND, MAKELONG(GetDlgCtrlID(hControl), code),
                 reinterpret_cast<LPARAM>(hControl));
}

bool IsAutoRadio(HWND hWnd) {
  // A null handle is not a radio button, so the group walks below stop at either end of the
  // sibling list.
  return hWnd != nullptr && ClassNameOf(hWnd) == L"Button" &&
         (StyleOf(hWnd) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Unchecks the other radio buttons of the button's group: its neighbours in the dialog's order,
// back to the button that starts the group and on to the next group.
void UncheckGroupOf(HWND hButton) {
  // The backward walk also unchecks the WS_GROUP button that starts the group, and stops early at
  // any window that is not an auto radio button. The clicked button itself is left to the caller.
  for (HWND neighbour = hButton; (StyleOf(neighbour) & WS_GROUP) == 0;) {
    neighbour = GetWindow(neighbour, GW_HWNDPREV);
    if (!IsAutoRadio(neighbour)) break;
    StateOf(neighbour).check = BST_UNCHECKED;
  }
  for (HWND neighbour = GetWindow(hButton, GW_HWNDNEXT);; neighbour = GetWindow(neighbour, GW_HWNDNEXT)) {
    // The forward walk stops before the next WS_GROUP button, because that one begins another
    // group.
    if (!IsAutoRadio(neighbour) || (StyleOf(neighbour) & WS_GROUP) != 0) break;
    StateOf(neighbour).check = BST_UNCHECKED;
  }
}

template <typename Notification>
LRESULT SendNotification(HWND hList, UINT code, Notification& notification) {
  // Fills the header with the control's handle, id and code, and returns the parent's reply, or 0
  // without a parent.
  notification.hdr = {hList, static_cast<UINT_PTR>(GetDlgCtrlID(hList)), code};
  const HWND parent = GetParent(hList);
  return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, notification.hdr.idFrom,
                                          reinterpret_cast<LPARAM>(&notification))
                           : 0;
}

}  // namespace

void ClickButton(HWND hButton) {
  SetFocusTo(hButton);
  int& check = StateOf(hButton).check;
  switch (StyleOf(hButton) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
      check = check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      break;
    case BS_AUTO3STATE:
      // Auto three-state buttons cycle unchecked, checked, indeterminate (0, 1, 2) and back to 0.
      // Other styles keep their state but still send BN_CLICKED.
      check = (check + 1) % 3;
      break;
    case BS_AUTORADIOBUTTON:
      UncheckGroupOf(hButton);
      check = BST_CHECKED;
      break;
    default:
      break;
  }
  NotifyParent(hButton, BN_CLICKED);
}

void TypeText(HWND hControl, const std::wstring& text) {
  SetFocusTo(hControl);
  const UINT limit = StateOf(hControl).limit;
  // A limit of 0 means no limit. With a limit of 5, "abcdefg" becomes "abcde", and the whole text
  // is replaced rather than appended.
  const std::wstring typed = limit > 0 && text.size() > limit ? text.substr(0, limit) : text;
  SetWindowTextW(hControl, typed.c_str());
  // The caret is left after the last typed character.
  StateOf(hControl).selStart = StateOf(hControl).selEnd = static_cast<int>(typed.size());
  // An edit tells its parent of the new text itself.
  if (ClassNameOf(hControl) == L"ComboBox") NotifyParent(hControl, CBN_EDITCHANGE);
}

void SelectItem(HWND hControl, int index) {
  SetFocusTo(hControl);
  afxstandin::SelectListItem(hControl, index);
  // Any control that is not a combo box is notified as a list box.
  NotifyParent(hControl, ClassNameOf(hControl) == L"ComboBox" ? CBN_SELCHANGE : LBN_SELCHANGE);
}

bool HasItem(HWND hControl, int index) {
  return index >= 0 && index < static_cast<int>(StateOf(hControl).items.size());
}

POINT ListCellCenter(HWND hList, int item, int subItem) {
  RECT cell{};
  afxstandin::ListSubItemRect(hList, item, subItem, LVIR_LABEL, cell);
  // Integer midpoint of the cell's label rectangle; a failed lookup leaves the rectangle zeroed
  // and gives (0, 0).
  return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

namespace {

void ClickListRow(HWND hList, POINT pt, bool doubleClick, bool control) {
  SetFocusTo(hList);
  LVHITTESTINFO hit{pt, 0, -1, 0, 0};
  // hitItem is -1 when the point is on no row, so a plain click then deselects every row and
  // NM_CLICK reports item -1.
  const int hitItem = afxstandin::ListHitTest(hList, &hit);
  std::vector<afxstandin::ListRow>& rows = StateOf(hList).rows;
  // With Ctrl held a list that allows several selected rows toggles the row and keeps the others.
  const bool toggle = control && (GetWindowLongPtrW(hList, GWL_STYLE) & LVS_SINGLESEL) == 0;
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const UINT oldState = rows[static_cast<std::size_t>(row)].state;
    const bool hitRow = row == hitItem;
    const bool selected =
        toggle ? (hitRow ? (oldState & LVIS_SELECTED) == 0 : (oldState & LVIS_SELECTED) != 0) : hitRow;
    UINT newState = selected ? oldState | LVIS_SELECTED : oldState & ~static_cast<UINT>(LVIS_SELECTED);
    // The focus mark always moves to the hit row and is removed from all others.
    newState = hitRow ? newState | LVIS_FOCUSED : newState & ~static_cast<UINT>(LVIS_FOCUSED);
    // Rows whose state does not change send nothing. Each changed row gets LVN_ITEMCHANGED before
    // the click notification.
    if (newState == oldState) continue;
    rows[static_cast<std::size_t>(row)].state = newState;
    NMLISTVIEW changed{};
    changed.iItem = row;
    changed.uNewState = newState;
    changed.uOldState = oldState;
    changed.uChanged = LVIF_STATE;
    changed.ptAction = pt;
    SendNotification(hList, LVN_ITEMCHANGED, changed);
  }
  NMITEMACTIVATE activate{};
  activate.iItem = hitItem;
  activate.iSubItem = hit.iSubItem;
  activate.ptAction = pt;
  SendNotification(hList, NM_CLICK, activate);
  // A double click sends NM_CLICK first, then NM_DBLCLK with the same data.
  if (doubleClick) SendNotification(hList, NM_DBLCLK, activate);
}

}  // namespace

void ClickList(HWND hList, POINT pt, bool doubleClick) {
  ClickListRow(hList, pt, doubleClick, false);
}

void CtrlClickList(HWND hList, POINT pt) {
  ClickListRow(hList, pt, false, true);
}

void PressKey(HWND hWnd, UINT virtualKey) {
  MSG message{hWnd, WM_KEYDOWN, virtualKey, 0, 0, {0, 0}};
  HWND dialog = hWnd;
  // Offers the key to the permanent object of the window and of each ancestor, up to and including
  // the first window that is not a child. The first one whose PreTranslateMessage returns true
  // consumes the key.
  for (HWND window = hWnd; window != nullptr; window = GetParent(window)) {
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (wnd != nullptr && wnd->PreTranslateMessage(&message)) return;
    dialog = window;
    if ((StyleOf(window) & WS_CHILD) == 0) break;
  }
  // Enter and Escape become OK and Cancel clicks on the top-level window reached. The button's
  // handle is passed when that window has one, or null when it does not.
  if (virtualKey == VK_RETURN || virtualKey == VK_ESCAPE) {
    const int id = virtualKey == VK_RETURN ? IDOK : IDCANCEL;
    SendMessageW(dialog, WM_COMMAND, MAKELONG(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    return;
  }
  SendMessageW(hWnd, WM_KEYDOWN, virtualKey, 0);
}

void SetFocusTo(HWND hWnd) {
  // Going through CWnd::SetFocus keeps the tracked focus and focus messages in step. A dead or
  // null handle gives no object, so nothing happens.
  if (CWnd* wnd = CWnd::FromHandle(hWnd)) wnd->SetFocus();
}

int PaintOwnerDrawCombo(HWND hCombo, Drawing* drawing) {
  const HWND parent = GetParent(hCombo);
  const UINT id = static_cast<UINT>(GetDlgCtrlID(hCombo));
  const afxstandin::ControlState& state = StateOf(hCombo);
  const LONG width = state.rect.right - state.rect.left;
  Drawing ownDrawing;
  // Without a caller's drawing, the picture goes to a local one and is discarded; only the item
  // count is returned.
  Drawing& target = drawing != nullptr ? *drawing : ownDrawing;
  target = Drawing{width, 0, {}};
  RecordingDC dc(target, state.font);
  // Each item's height before the control measures it is its font's.
  TEXTMETRICW metrics{};
  CDC::FromHandle(dc.Handle())->GetTextMetrics(&metrics);
  const bool focused = CWnd::GetFocus() != nullptr && CWnd::GetFocus()->m_hWnd == hCombo;
  const UINT disabled = IsWindowEnabled(hCombo) ? 0u : static_cast<UINT>(ODS_DISABLED);
  LONG top = 0;
  const int count = static_cast<int>(state.items.size());
  for (int index = 0; index < count; ++index) {
    const ULONG_PTR data = StateOf(hCombo).items[static_cast<std::size_t>(index)].data;
    MEASUREITEMSTRUCT measure{ODT_COMBOBOX,
                              id,
                              static_cast<UINT>(index),
                              static_cast<UINT>(width),
                              static_cast<UINT>(metrics.tmHeight),
                              data};
    SendMessageW(parent, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure));
    const bool selected = index == StateOf(hCombo).curSel;
    const UINT itemState = (selected ? static_cast<UINT>(ODS_SELECTED) : 0u) |
                           (selected && focused ? static_cast<UINT>(ODS_FOCUS) : 0u) | disabled;
    DRAWITEMSTRUCT draw{ODT_COMBOBOX,
                        id,
                        static_cast<UINT>(index),
                        ODA_DRAWENTIRE,
                        itemState,
                        hCombo,
                        dc.Handle(),
                        {0, top, width, top + static_cast<LONG>(measure.itemHeight)},
                        data};
    SendMessageW(parent, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&draw));
    // Items stack from the top: heights 16 and 20 give rectangles 0 to 16 and 16 to 36, and a
    // drawing 36 high.
    top += static_cast<LONG>(measure.itemHeight);
  }
  target.height = top;
  return count;
}

}  // namespace standin
