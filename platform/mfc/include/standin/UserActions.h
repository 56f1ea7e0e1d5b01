#pragma once
// What the user does to a dialog's controls, for user drivers: each action gives the control the
// focus (as the user's click does), changes it as the user would and sends the notification
// the control sends.

#include <windef.h>

#include <string>

namespace standin {

// The answer to a property sheet's question that turns to its page (from 0), as clicking the
// page's tab does; the sheet then asks again.
constexpr int SheetPageChoice(int page) {
  return 0x10000 + page;
}

// A push button sends BN_CLICKED; a check box or radio button also changes its check first.
void ClickButton(HWND hButton);
// Replaces an edit's (or combo box's edit) text, within the edit's limit; the parent hears
// EN_CHANGE (CBN_EDITCHANGE).
void TypeText(HWND hControl, const std::wstring& text);
// Selects a combo box or list box item and sends CBN_SELCHANGE (LBN_SELCHANGE).
void SelectItem(HWND hControl, int index);
// Whether a combo box or list box holds an item at the index: a user can only pick one it shows.
bool HasItem(HWND hControl, int index);
// Selects the list control row under the point (changing only that row) and sends
// LVN_ITEMCHANGED for it, then NM_CLICK; with doubleClick NM_DBLCLK follows.
void ClickList(HWND hList, POINT pt, bool doubleClick);
// The same click with Ctrl held: in a list that allows several selected rows it toggles the row
// under the point and keeps the other rows' selection.
void CtrlClickList(HWND hList, POINT pt);
// The point in the middle of a list control's cell.
POINT ListCellCenter(HWND hList, int item, int subItem);
// A key pressed while the window has the focus: the windows from it up to its dialog may take
// it in PreTranslateMessage; otherwise Enter presses the dialog's OK and Escape its Cancel.
void PressKey(HWND hWnd, UINT virtualKey);
// Moves the keyboard focus to the window (WM_KILLFOCUS, WM_SETFOCUS).
void SetFocusTo(HWND hWnd);
struct Drawing;

// Draws an owner-drawn combo box's list: WM_MEASUREITEM then WM_DRAWITEM for each item, sent to its
// parent, with a device context in the combo's font that records into the drawing (when given).
// The selected item is drawn selected, with the focus when the combo has it; every item is
// disabled when the combo is. Returns how many items were drawn.
int PaintOwnerDrawCombo(HWND hCombo, Drawing* drawing = nullptr);

}  // namespace standin
