#pragma once
// What a control window holds besides its caption: its check, selection, items, rows, range and
// place. One record per window, made when first asked for and dropped with the window.

#include <windef.h>

#include <string>
#include <vector>

namespace afxstandin {

struct ControlItem {
  std::wstring text;
  DWORD_PTR data = 0;
};

struct ListColumn {
  std::wstring heading;
  int format = 0;
  int width = 0;
};

struct ListRow {
  std::vector<std::wstring> texts;  // item text, then sub-items; as many as there are columns
  DWORD_PTR data = 0;
  UINT state = 0;
};

struct ControlState {
  std::wstring className;  // as the window was made with
  RECT rect{};
  // Buttons.
  int check = 0;
  // Edits.
  int selStart = 0;
  int selEnd = 0;
  UINT limit = 0;
  // Combo boxes and list boxes.
  std::vector<ControlItem> items;
  int curSel = -1;
  int droppedWidth = 0;
  // List controls.
  std::vector<ListColumn> columns;
  std::vector<ListRow> rows;
  DWORD extendedStyle = 0;
  int topIndex = 0;
  // Spin buttons.
  int lower = 0;
  int upper = 100;
  int pos = 0;
  HWND buddy = nullptr;
  // Progress bars (with the range and position above).
  int step = 10;
  // Any window: its font.
  HANDLE font = nullptr;
};

ControlState& StateOf(HWND hWnd);
void ForgetState(HWND hWnd);

// The window's class name ("Button", "Edit", ...); empty for a window the library did not make.
std::wstring ClassNameOf(HWND hWnd);
// Selects an item of a combo box or list box (a combo box shows its text); -1 or an index out
// of range clears the selection. The index, or -1.
int SelectListItem(HWND hWnd, int index);
// The first item after startAfter (-1: from the top, wrapping round) whose text starts with (or,
// exact, equals) the text, ignoring case; -1 when none.
int FindListItem(HWND hWnd, int startAfter, const std::wstring& text, bool exact);

// A list control's cell rectangle (LVIR_BOUNDS of sub-item 0 is the whole row); FALSE for a
// cell that does not exist.
BOOL ListSubItemRect(HWND hList, int item, int subItem, int area, RECT& rect);
// The row and column under the point, with the hit flags; the row, or -1.
int ListHitTest(HWND hList, struct LVHITTESTINFO* info);

// The default handling of a message by the window's class: DefWindowProcW, and an edit's text
// change told to its parent (EN_CHANGE), as an edit control does.
LRESULT ClassWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the library's window classes once.
void RegisterLibraryClasses();

}  // namespace afxstandin
