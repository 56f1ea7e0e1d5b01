// The report-view list control: columns, rows and sub-items, selection, cell geometry and hit
// testing, scrolling, notifications, and editing a cell in place as the product's list does.

#include <afxcmn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "standin/DialogTemplates.h"
#include "standin/UserActions.h"

namespace {

// kTemplateId is the dialog template registered in SetUp, kListId binds the template's list
// through DDX, and kEditorId is the in-place editor's child ID. The editor sends WM_COMMIT_EDIT to
// the list with a nonzero wParam to commit.
constexpr UINT kTemplateId = 9301;
constexpr int kListId = 1001;
constexpr int kEditorId = 3999;
constexpr UINT WM_COMMIT_EDIT = WM_USER + 101;

// A list whose cells are edited in place: a double-click opens an edit over the cell, Enter
// commits, Escape throws the text away.
class CInPlaceList : public CListCtrl {
 public:
  // Takes Enter and Escape in PreTranslateMessage before the dialog can treat them as OK or
  // Cancel, and returns TRUE to swallow them. SendMessage is synchronous, so the cell is already
  // updated when the key press returns.
  class CCellEdit : public CEdit {
   public:
    explicit CCellEdit(CInPlaceList& owner) : m_owner(owner) {}
    BOOL PreTranslateMessage(MSG* pMsg) override {
      if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE))
        return CEdit::PreTranslateMessage(pMsg);
      m_owner.SendMessage(WM_COMMIT_EDIT, pMsg->wParam == VK_RETURN, 0);
      return TRUE;
    }

   private:
    CInPlaceList& m_owner;
  };

  // The editor is created on the first double-click and reused after that. m_item and m_subItem
  // name the cell being edited and stay -1 until then.
  CCellEdit m_editor{*this};
  int m_item = -1;
  int m_subItem = -1;

 protected:
  // Reflected NM_DBLCLK: the click point is hit-tested, and only a hit on a cell label opens the
  // editor, so a click below the rows returns early and leaves the editor hidden. The editor is
  // placed over the cell's LVIR_LABEL rectangle and given the list's font.
  afx_msg void OnDoubleClick(NMHDR* pHeader, LRESULT* pResult) {
    const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(pHeader);
    LVHITTESTINFO hit{activate->ptAction, 0, -1, 0, 0};
    *pResult = 0;
    if (SubItemHitTest(&hit) < 0 || (hit.flags & LVHT_ONITEMLABEL) == 0) return;
    m_item = hit.iItem;
    m_subItem = hit.iSubItem;
    RECT cell{};
    GetSubItemRect(m_item, m_subItem, LVIR_LABEL, cell);
    if (m_editor.m_hWnd == nullptr) {
      m_editor.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, cell, this, kEditorId);
      m_editor.SetFont(GetFont());
    }
    m_editor.SetWindowText(GetItemText(m_item, m_subItem).c_str());
    m_editor.MoveWindow(cell);
    m_editor.ShowWindow(SW_SHOW);
    m_editor.SetFocus();
  }

  // wParam is 1 for Enter, which writes the editor text into the remembered cell, and 0 for
  // Escape, which throws it away. Either way the editor is hidden and the focus returns to the
  // list.
  afx_msg LRESULT OnCommitEdit(WPARAM wParam, LPARAM) {
    if (wParam != 0) {
      std::wstring text;
      m_editor.GetWindowText(text);
      SetItemText(m_item, m_subItem, text.c_str());
    }
    m_editor.ShowWindow(SW_HIDE);
    SetFocus();
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInPlaceList, CListCtrl)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CInPlaceList::OnDoubleClick)
ON_MESSAGE(WM_COMMIT_EDIT, &CInPlaceList::OnCommitEdit)
END_MESSAGE_MAP()

class CListDialog : public CDialog {
 public:
  CListDialog() : CDialog(kTemplateId) {}
  CInPlaceList m_list;
  std::vector<std::wstring> m_changes;
  int m_clicks = 0;
  bool m_okPressed = false;

 protected:
  // DDX_Control subclasses the template's list into m_list, so that CInPlaceList's message map
  // receives its reflected notifications.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kListId, m_list); }
  // Records the press instead of closing the dialog, so tests can tell whether Enter reached OK.
  void OnOK() override { m_okPressed = true; }
  // Logs one entry per state change, such as "0 unselected" or "2 selected", in the order the list
  // sends them.
  afx_msg void OnItemChanged(NMHDR* pHeader, LRESULT*) {
    const auto* change = reinterpret_cast<NMLISTVIEW*>(pHeader);
    m_changes.push_back(std::to_wstring(change->iItem) +
                        ((change->uNewState & LVIS_SELECTED) != 0 ? L" selected" : L" unselected"));
  }
  afx_msg void OnClick(NMHDR*, LRESULT*) { ++m_clicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDialog, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, kListId, &CListDialog::OnItemChanged)
ON_NOTIFY(NM_CLICK, kListId, &CListDialog::OnClick)
END_MESSAGE_MAP()

class ListCtrlTest : public ::testing::Test {
 protected:
  // The list is sized for the header plus three rows, so three rows fit on a page. Row r holds
  // "Sheet<r>", "A1:B<r+1>" and "<r+1>", so row 3 is Sheet3, A1:B4, 4. The column widths 50, 80
  // and 60 cover x ranges 0–50, 50–130 and 130–190.
  void SetUp() override {
    // Room for the header and three rows.
    const RECT listRect{0, 0, 300, CListCtrl::kHeaderHeight + 3 * CListCtrl::kRowHeight};
    standin::DialogTemplate dialogTemplate{L"Ranges",
                                           {{kListId, L"SysListView32", L"", LVS_REPORT, listRect}}};
    dialogTemplate.fontFace = L"Tahoma";
    dialogTemplate.fontPointSize = 9;
    standin::RegisterDialogTemplate(AfxGetResourceHandle(), kTemplateId, dialogTemplate);
    ASSERT_TRUE(m_dialog.Create(kTemplateId));
    CListCtrl& list = m_dialog.m_list;
    list.InsertColumn(0, L"Sheet", LVCFMT_LEFT, 50);
    list.InsertColumn(1, L"Range", LVCFMT_LEFT, 80);
    list.InsertColumn(2, L"Rows", LVCFMT_RIGHT, 60);
    for (int row = 0; row < 5; ++row) {
      list.InsertItem(row, (L"Sheet" + std::to_wstring(row)).c_str());
      list.SetItemText(row, 1, (L"A1:B" + std::to_wstring(row + 1)).c_str());
      list.SetItemText(row, 2, std::to_wstring(row + 1).c_str());
    }
  }

  CListDialog m_dialog;
};

// Reading a missing sub-item gives an empty string, while setting one fails. Inserting at 1 shifts
// the later rows down, and inserting past the end appends at index 6 because there are six rows by
// then. Item data moves with its row, so row 2's data is at index 1 after row 1 is deleted.
TEST_F(ListCtrlTest, RowsHoldTheirTextsAndData) {
  CListCtrl& list = m_dialog.m_list;
  EXPECT_EQ(list.GetItemCount(), 5);
  EXPECT_EQ(list.GetColumnCount(), 3);
  EXPECT_EQ(list.GetItemText(3, 1), L"A1:B4");
  EXPECT_EQ(list.GetItemText(3, 7), L"");
  EXPECT_FALSE(list.SetItemText(3, 3, L"no such column"));
  EXPECT_FALSE(list.SetItemText(9, 0, L"no such row"));

  EXPECT_EQ(list.InsertItem(1, L"Inserted"), 1);
  EXPECT_EQ(list.GetItemText(1, 0), L"Inserted");
  EXPECT_EQ(list.GetItemText(1, 1), L"");
  EXPECT_EQ(list.GetItemText(2, 0), L"Sheet1");
  EXPECT_EQ(list.InsertItem(99, L"Last"), 6);

  list.SetItemData(2, 1234);
  EXPECT_TRUE(list.DeleteItem(1));
  EXPECT_EQ(list.GetItemData(1), 1234u);
  EXPECT_FALSE(list.DeleteItem(40));
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

// Inserting a column before existing sub-items shifts their text one column right, and deleting
// the column shifts it back. The item text stays in column 0.
TEST_F(ListCtrlTest, ColumnAddedLaterShiftsTheSubItemsAndKeepsTheItemText) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, RECT{}, &m_dialog, 2000));
  list.InsertItem(0, L"item");
  list.InsertColumn(0, L"First", LVCFMT_LEFT, 40);
  EXPECT_EQ(list.GetItemText(0, 0), L"item");
  list.InsertColumn(1, L"Second", LVCFMT_LEFT, 40);
  list.SetItemText(0, 1, L"second");
  list.InsertColumn(1, L"Middle", LVCFMT_LEFT, 40);
  EXPECT_EQ(list.GetItemText(0, 1), L"");
  EXPECT_EQ(list.GetItemText(0, 2), L"second");
  EXPECT_TRUE(list.DeleteColumn(1));
  EXPECT_EQ(list.GetItemText(0, 1), L"second");
}

// GetNextItem searches after its start index, and -1 starts from the top. Index -1 in SetItemState
// applies to every row. Once LVS_SINGLESEL is set, selecting row 4 clears row 0.
TEST_F(ListCtrlTest, SelectionAndTheNextSelectedItem) {
  CListCtrl& list = m_dialog.m_list;
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 3);
  EXPECT_EQ(list.GetNextItem(3, LVNI_SELECTED), -1);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
  EXPECT_EQ(list.GetNextItem(2, LVNI_ALL), 3);
  list.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 0u);

  list.ModifyStyle(0, LVS_SINGLESEL);
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
}

// Row 1's top is the header plus one row. LVIR_BOUNDS on sub-item 0 spans the whole row (0–190),
// but LVIR_LABEL and the other sub-items cover only their own column, so x=135 falls in column 2
// and x=250 is past every column.
TEST_F(ListCtrlTest, CellRectanglesAndHitTestsFollowTheColumnsAndTheScroll) {
  CListCtrl& list = m_dialog.m_list;
  const LONG row1 = CListCtrl::kHeaderHeight + CListCtrl::kRowHeight;
  struct RectCase {
    int item;
    int subItem;
    int area;
    RECT rect;
  };
  const RectCase rects[] = {
      {1, 0, LVIR_LABEL, {0, row1, 50, row1 + CListCtrl::kRowHeight}},
      {1, 0, LVIR_BOUNDS, {0, row1, 190, row1 + CListCtrl::kRowHeight}},
      {1, 2, LVIR_LABEL, {130, row1, 190, row1 + CListCtrl::kRowHeight}},
      {1, 1, LVIR_BOUNDS, {50, row1, 130, row1 + CListCtrl::kRowHeight}},
  };
  for (const RectCase& testCase : rects) {
    RECT rect{};
    ASSERT_TRUE(list.GetSubItemRect(testCase.item, testCase.subItem, testCase.area, rect));
    EXPECT_EQ(rect.left, testCase.rect.left) << testCase.subItem;
    EXPECT_EQ(rect.top, testCase.rect.top) << testCase.subItem;
    EXPECT_EQ(rect.right, testCase.rect.right) << testCase.subItem;
    EXPECT_EQ(rect.bottom, testCase.rect.bottom) << testCase.subItem;
  }
  RECT unused{};
  EXPECT_FALSE(list.GetSubItemRect(5, 0, LVIR_LABEL, unused));
  EXPECT_FALSE(list.GetSubItemRect(0, 3, LVIR_LABEL, unused));

  struct HitCase {
    POINT pt;
    int item;
    int subItem;
    UINT flags;
  };
  const HitCase hits[] = {
      {{10, row1 + 3}, 1, 0, LVHT_ONITEMLABEL},
      {{135, row1 + 3}, 1, 2, LVHT_ONITEMLABEL},
      {{10, 5}, -1, 0, LVHT_NOWHERE},                                                     // the header
      {{10, CListCtrl::kHeaderHeight + 5 * CListCtrl::kRowHeight}, -1, 0, LVHT_NOWHERE},  // below the rows
      {{250, row1 + 3}, -1, 0, LVHT_NOWHERE},  // right of the columns
  };
  for (const HitCase& testCase : hits) {
    LVHITTESTINFO hit{testCase.pt, 0, 0, 0, 0};
    EXPECT_EQ(list.SubItemHitTest(&hit), testCase.item) << testCase.pt.x << "," << testCase.pt.y;
    EXPECT_EQ(hit.iItem, testCase.item);
    EXPECT_EQ(hit.iSubItem, testCase.subItem);
    EXPECT_EQ(hit.flags, testCase.flags);
  }

  // Three rows fit: showing row 4 scrolls two rows, which moves the cells up.
  EXPECT_EQ(list.GetCountPerPage(), 3);
  // With three rows per page, showing row 4 makes the top index 4 - 3 + 1 = 2. Row 4 then starts
  // two rows below the header, and a point just under the header hits row 2.
  ASSERT_TRUE(list.EnsureVisible(4, FALSE));
  EXPECT_EQ(list.GetTopIndex(), 2);
  RECT rect{};
  list.GetSubItemRect(4, 0, LVIR_LABEL, rect);
  EXPECT_EQ(rect.top, CListCtrl::kHeaderHeight + 2 * CListCtrl::kRowHeight);
  LVHITTESTINFO hit{{10, CListCtrl::kHeaderHeight + 1}, 0, 0, 0, 0};
  EXPECT_EQ(list.SubItemHitTest(&hit), 2);
  list.EnsureVisible(0, FALSE);
  EXPECT_EQ(list.GetTopIndex(), 0);
  // A row that does not exist cannot be scrolled into view.
  EXPECT_FALSE(list.EnsureVisible(9, FALSE));
}

// A single click on row 2 while row 0 is selected sends the unselect notification first and the
// select second, plus one NM_CLICK, and it moves the focus to the list.
TEST_F(ListCtrlTest, ClickSelectsTheRowAndTellsTheParent) {
  CListCtrl& list = m_dialog.m_list;
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  standin::ClickList(list.m_hWnd, standin::ListCellCenter(list.m_hWnd, 2, 1), false);
  EXPECT_EQ(m_dialog.m_changes, (std::vector<std::wstring>{L"0 unselected", L"2 selected"}));
  EXPECT_EQ(m_dialog.m_clicks, 1);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(CWnd::GetFocus(), &list);
}

// Ctrl-click toggles a single row in and out of the selection. In a single-selection list it
// replaces the selection instead.
TEST_F(ListCtrlTest, CtrlClickTogglesOneRowUnlessTheListTakesASingleSelection) {
  CListCtrl& list = m_dialog.m_list;
  standin::ClickList(list.m_hWnd, standin::ListCellCenter(list.m_hWnd, 0, 0), false);
  standin::CtrlClickList(list.m_hWnd, standin::ListCellCenter(list.m_hWnd, 2, 0));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  standin::CtrlClickList(list.m_hWnd, standin::ListCellCenter(list.m_hWnd, 0, 0));
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  list.ModifyStyle(0, LVS_SINGLESEL);
  standin::CtrlClickList(list.m_hWnd, standin::ListCellCenter(list.m_hWnd, 1, 0));
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
}

// Double-clicking cell (1,2) opens the editor over the cell with the cell's text "2", in the
// dialog font: Tahoma 9 pt gives a point height of 90, in tenths. Enter writes "12" into that cell
// only, and m_okPressed stays false because the editor swallowed the key.
TEST_F(ListCtrlTest, DoubleClickEditsTheCellInPlaceAndEnterCommitsWithoutPressingOk) {
  CInPlaceList& list = m_dialog.m_list;
  standin::ClickList(list.m_hWnd, standin::ListCellCenter(list.m_hWnd, 1, 2), true);
  ASSERT_NE(list.m_editor.m_hWnd, nullptr);
  EXPECT_TRUE(list.m_editor.IsWindowVisible());
  ASSERT_NE(list.m_editor.GetFont(), nullptr);
  EXPECT_EQ(list.m_editor.GetFont()->GetFaceName(), L"Tahoma");
  EXPECT_EQ(list.m_editor.GetFont()->GetPointHeight(), 90);
  EXPECT_EQ(CWnd::GetFocus(), &list.m_editor);
  std::wstring text;
  list.m_editor.GetWindowText(text);
  EXPECT_EQ(text, L"2");
  RECT editorRect{};
  RECT cellRect{};
  list.m_editor.GetWindowRect(&editorRect);
  list.GetSubItemRect(1, 2, LVIR_LABEL, cellRect);
  EXPECT_EQ(editorRect.left, cellRect.left);
  EXPECT_EQ(editorRect.top, cellRect.top);

  standin::TypeText(list.m_editor.m_hWnd, L"12");
  standin::PressKey(list.m_editor.m_hWnd, VK_RETURN);
  EXPECT_EQ(list.GetItemText(1, 2), L"12");
  EXPECT_EQ(list.GetItemText(1, 1), L"A1:B2");
  EXPECT_FALSE(list.m_editor.IsWindowVisible());
  EXPECT_FALSE(m_dialog.m_okPressed);

  // A second edit reuses the editor; Escape leaves the cell as it was.
  const HWND editor = list.m_editor.m_hWnd;
  // The second edit reuses the same editor window, and Escape leaves "Sheet0" untouched.
  standin::ClickList(list.m_hWnd, standin::ListCellCenter(list.m_hWnd, 0, 0), true);
  EXPECT_EQ(list.m_editor.m_hWnd, editor);
  standin::TypeText(editor, L"Changed");
  standin::PressKey(editor, VK_ESCAPE);
  EXPECT_EQ(list.GetItemText(0, 0), L"Sheet0");

  // Below the last row nothing opens.
  list.m_editor.ShowWindow(SW_HIDE);
  // Forty rows below the header lies far past the five rows, so the hit test misses and no editor
  // opens.
  standin::ClickList(list.m_hWnd, POINT{10, CListCtrl::kHeaderHeight + 40 * CListCtrl::kRowHeight}, true);
  EXPECT_FALSE(list.m_editor.IsWindowVisible());
}

// Clicking another control while editing moves the focus to that control.
TEST_F(ListCtrlTest, ClickingAnotherControlMovesTheFocusAwayFromTheEditor) {
  CInPlaceList& list = m_dialog.m_list;
  CButton other;
  ASSERT_TRUE(other.Create(L"Other", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{}, &m_dialog, 1002));
  standin::ClickList(list.m_hWnd, standin::ListCellCenter(list.m_hWnd, 0, 1), true);
  ASSERT_EQ(CWnd::GetFocus(), &list.m_editor);
  standin::ClickButton(other.m_hWnd);
  EXPECT_EQ(CWnd::GetFocus(), &other);
}

// Enter pressed on the list itself, with no editor to take it, reaches the dialog as OK.
TEST_F(ListCtrlTest, EnterOutsideAnEditorPressesOk) {
  standin::PressKey(m_dialog.m_list.m_hWnd, VK_RETURN);
  EXPECT_TRUE(m_dialog.m_okPressed);
}

}  // namespace
