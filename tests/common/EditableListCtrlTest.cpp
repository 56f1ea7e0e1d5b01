// Editing a list's cells in place: which double-clicks open the edit box, how Enter, Escape and a
// click elsewhere end the edit, and what the parent dialog hears.

#include <afxcmn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CEditableListCtrl.h"
#include "standin/DialogTemplates.h"
#include "standin/UserActions.h"

namespace {

// Resource id under which SetUp registers the dialog template; kListId and kOtherId must match the
// template's controls so that DDX_Control and GetDlgItem find them.
constexpr UINT kTemplateId = 9411;
constexpr int kListId = 1001;
constexpr int kOtherId = 1002;

// One message the parent got from the list; the defaulted == lets a test compare the whole
// sequence with the expected vector at once.
struct Heard {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Heard&) const = default;
};

// Parent dialog that records each begin, end and cancel message from the list. It overrides OnOK
// and OnCancel so that an Enter or Escape reaching the dialog is noted instead of closing it.
class CRangesDialog : public CDialog {
 public:
  CRangesDialog() : CDialog(kTemplateId) {}
  CEditableListCtrl m_list;
  std::vector<Heard> m_heard;
  // The cell's text when the parent heard that the edit ended.
  std::wstring m_textAtEndEdit;
  bool m_okPressed = false;
  bool m_cancelPressed = false;

 protected:
  // Attaches m_list to the template's list control during Create, so the CEditableListCtrl
  // handlers run for that window.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kListId, m_list); }
  void OnOK() override { m_okPressed = true; }
  void OnCancel() override { m_cancelPressed = true; }
  afx_msg LRESULT OnBeginEdit(WPARAM wParam, LPARAM lParam) {
    m_heard.push_back({WM_LIST_BEGIN_EDIT, wParam, lParam});
    return 0;
  }
  afx_msg LRESULT OnEndEdit(WPARAM wParam, LPARAM lParam) {
    m_heard.push_back({WM_LIST_END_EDIT, wParam, lParam});
    // Reads the cell while the end message is being handled, so a test can check that the list
    // writes the cell before telling the parent. wParam carries the item and lParam the sub-item.
    m_textAtEndEdit = m_list.GetItemText(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
  }
  afx_msg LRESULT OnCancelEdit(WPARAM wParam, LPARAM lParam) {
    m_heard.push_back({WM_LIST_CANCEL_EDIT, wParam, lParam});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRangesDialog, CDialog)
ON_MESSAGE(WM_LIST_BEGIN_EDIT, &CRangesDialog::OnBeginEdit)
ON_MESSAGE(WM_LIST_END_EDIT, &CRangesDialog::OnEndEdit)
ON_MESSAGE(WM_LIST_CANCEL_EDIT, &CRangesDialog::OnCancelEdit)
END_MESSAGE_MAP()

class EditableListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is tall enough for a header and five rows, while only three are inserted, which
    // leaves empty space below the last row for the miss case.
    const RECT listRect{0, 0, 300, CListCtrl::kHeaderHeight + 5 * CListCtrl::kRowHeight};
    standin::DialogTemplate dialogTemplate{
        L"Ranges",
        {{kListId, L"SysListView32", L"", LVS_REPORT, listRect},
         {kOtherId, L"Button", L"Other", WS_VISIBLE | BS_PUSHBUTTON, RECT{0, 200, 50, 220}}}};
    // The font is set so the edit-box test can check that the box takes Tahoma from the dialog.
    dialogTemplate.fontFace = L"Tahoma";
    dialogTemplate.fontPointSize = 9;
    standin::RegisterDialogTemplate(AfxGetResourceHandle(), kTemplateId, dialogTemplate);
    ASSERT_TRUE(m_dialog.Create(kTemplateId));
    CListCtrl& list = m_dialog.m_list;
    list.InsertColumn(0, L"Size", LVCFMT_LEFT, 50);
    list.InsertColumn(1, L"Font", LVCFMT_LEFT, 80);
    for (int row = 0; row < 3; ++row) {
      list.InsertItem(row, std::to_wstring(row + 8).c_str());
      list.SetItemText(row, 1, (L"Arial " + std::to_wstring(row)).c_str());
    }
  }

  void DoubleClick(int item, int subItem) {
    standin::ClickList(m_dialog.m_list.m_hWnd, standin::ListCellCenter(m_dialog.m_list.m_hWnd, item, subItem),
                       true);
  }
  CListCtrlSubEdit& EditBox() { return m_dialog.m_list.GetEditBox(); }
  // The box object outlives each edit, and after an edit its window is hidden, not destroyed, so
  // both the handle and the visibility are checked.
  bool EditBoxShown() { return EditBox().m_hWnd != nullptr && EditBox().IsWindowVisible(); }
  std::vector<std::wstring> Column(int subItem) const {
    std::vector<std::wstring> texts;
    for (int row = 0; row < m_dialog.m_list.GetItemCount(); ++row)
      texts.push_back(m_dialog.m_list.GetItemText(row, subItem));
    return texts;
  }

  CRangesDialog m_dialog;
};

TEST_F(EditableListCtrlTest, DoubleClickOpensTheEditBoxOverTheCellWithItsText) {
  DoubleClick(2, 1);
  CListCtrlSubEdit& editBox = EditBox();
  ASSERT_NE(editBox.m_hWnd, nullptr);
  EXPECT_TRUE(editBox.IsWindowVisible());
  EXPECT_EQ(editBox.GetDlgCtrlID(), 3999);
  EXPECT_EQ(editBox.GetParent(), &m_dialog.m_list);
  EXPECT_EQ(editBox.GetStyle() & ~WS_VISIBLE, 0x40801080u);
  ASSERT_NE(editBox.GetFont(), nullptr);
  EXPECT_EQ(editBox.GetFont()->GetFaceName(), L"Tahoma");
  EXPECT_EQ(CWnd::GetFocus(), &editBox);

  std::wstring text;
  editBox.GetWindowText(text);
  EXPECT_EQ(text, L"Arial 2");
  int start = -1;
  int end = -1;
  editBox.GetSel(start, end);
  // The selection covers all seven characters of "Arial 2", so typing replaces the old text
  // instead of adding to it.
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 7);

  RECT boxRect{};
  RECT cellRect{};
  editBox.GetWindowRect(&boxRect);
  m_dialog.m_list.GetSubItemRect(2, 1, LVIR_LABEL, cellRect);
  EXPECT_EQ(std::vector<LONG>({boxRect.left, boxRect.top, boxRect.right, boxRect.bottom}),
            std::vector<LONG>({cellRect.left, cellRect.top, cellRect.right, cellRect.bottom}));
  EXPECT_EQ(m_dialog.m_heard, (std::vector<Heard>{{WM_LIST_BEGIN_EDIT, 2, 1}}));
  EXPECT_EQ(editBox.GetItem(), 2);
  EXPECT_EQ(editBox.GetSubItem(), 1);
  EXPECT_EQ(editBox.GetEndKey(), 0);
}

TEST_F(EditableListCtrlTest, EnterWritesTheCellThenTellsTheParentOnceWithoutPressingOk) {
  DoubleClick(1, 0);
  // Because the whole old text is selected when the box opens, "14" replaces "9".
  standin::TypeText(EditBox().m_hWnd, L"14");
  standin::PressKey(EditBox().m_hWnd, VK_RETURN);

  EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"8", L"14", L"10"}));
  EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"Arial 0", L"Arial 1", L"Arial 2"}));
  // The edit box takes Enter itself, so the end message comes once with item 1 and sub-item 0, and
  // the dialog's OnOK is not called.
  EXPECT_EQ(m_dialog.m_heard, (std::vector<Heard>{{WM_LIST_BEGIN_EDIT, 1, 0}, {WM_LIST_END_EDIT, 1, 0}}));
  EXPECT_EQ(m_dialog.m_textAtEndEdit, L"14");
  EXPECT_FALSE(m_dialog.m_okPressed);
  EXPECT_FALSE(EditBoxShown());
  EXPECT_EQ(CWnd::GetFocus(), &m_dialog.m_list);
  EXPECT_EQ(EditBox().GetEndKey(), VK_RETURN);
}

TEST_F(EditableListCtrlTest, EscapeLeavesTheCellAndTheDialogOpen) {
  DoubleClick(0, 1);
  standin::TypeText(EditBox().m_hWnd, L"Courier");
  standin::PressKey(EditBox().m_hWnd, VK_ESCAPE);

  EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"Arial 0", L"Arial 1", L"Arial 2"}));
  EXPECT_EQ(m_dialog.m_heard, (std::vector<Heard>{{WM_LIST_BEGIN_EDIT, 0, 1}, {WM_LIST_CANCEL_EDIT, 0, 0}}));
  EXPECT_FALSE(m_dialog.m_cancelPressed);
  EXPECT_FALSE(EditBoxShown());
  EXPECT_EQ(CWnd::GetFocus(), &m_dialog.m_list);
  EXPECT_EQ(EditBox().GetEndKey(), VK_ESCAPE);
}

TEST_F(EditableListCtrlTest, ClickingAnotherControlCommitsOnceAndLeavesTheFocusThere) {
  DoubleClick(2, 0);
  standin::TypeText(EditBox().m_hWnd, L"72");
  CWnd* other = m_dialog.GetDlgItem(kOtherId);
  ASSERT_NE(other, nullptr);
  // Moving the focus to another control commits the edit, and the focus stays on that control.
  standin::SetFocusTo(other->m_hWnd);

  EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"8", L"9", L"72"}));
  EXPECT_EQ(m_dialog.m_heard, (std::vector<Heard>{{WM_LIST_BEGIN_EDIT, 2, 0}, {WM_LIST_END_EDIT, 2, 0}}));
  EXPECT_FALSE(EditBoxShown());
  EXPECT_EQ(CWnd::GetFocus(), other);

  // Focus moving on later does not commit the edit again.
  standin::SetFocusTo(m_dialog.m_list.m_hWnd);
  EXPECT_EQ(m_dialog.m_heard.size(), 2u);
}

TEST_F(EditableListCtrlTest, OtherKeysLeaveTheEditOpenAndEnterOutsideItPressesOk) {
  DoubleClick(0, 0);
  standin::PressKey(EditBox().m_hWnd, 'A');
  EXPECT_TRUE(EditBoxShown());
  EXPECT_EQ(m_dialog.m_heard.size(), 1u);
  // Enter sent to the list rather than the edit box reaches the dialog's default handling and
  // calls OnOK.
  standin::PressKey(m_dialog.m_list.m_hWnd, VK_RETURN);
  EXPECT_TRUE(m_dialog.m_okPressed);
}

TEST_F(EditableListCtrlTest, DoubleClicksOutsideAnEditableCellOpenNothing) {
  struct Case {
    const char* name;
    int firstEditableColumn;
    POINT pt;
    bool opens;
  };
  // Vertical middle of the first row, below the header.
  const LONG row0 = CListCtrl::kHeaderHeight + CListCtrl::kRowHeight / 2;
  const Case cases[] = {
      {"below the last row", 0, {10, CListCtrl::kHeaderHeight + 4 * CListCtrl::kRowHeight}, false},
      {"on the header", 0, {10, 5}, false},
      {"right of the columns", 0, {200, row0}, false},
      {"first column, all editable", 0, {10, row0}, true},
      {"first column, editable from the second", 1, {10, row0}, false},
      {"second column, editable from the second", 1, {60, row0}, true},
  };
  // Each case builds a fresh dialog with one row and columns 50 and 80 wide, so x=10 is in column
  // 0, x=60 is in column 1 and x=200 is past both. m_nFirstEditableColumn refuses edits in any
  // column before it.
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    CRangesDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplateId));
    dialog.m_list.InsertColumn(0, L"Size", LVCFMT_LEFT, 50);
    dialog.m_list.InsertColumn(1, L"Font", LVCFMT_LEFT, 80);
    dialog.m_list.InsertItem(0, L"8");
    dialog.m_list.m_nFirstEditableColumn = testCase.firstEditableColumn;
    standin::ClickList(dialog.m_list.m_hWnd, testCase.pt, true);
    CListCtrlSubEdit& editBox = dialog.m_list.GetEditBox();
    EXPECT_EQ(editBox.m_hWnd != nullptr && editBox.IsWindowVisible(), testCase.opens);
    EXPECT_EQ(dialog.m_heard.size(), testCase.opens ? 1u : 0u);
  }
}

TEST_F(EditableListCtrlTest, ASecondEditReusesTheEditBoxWhichHidesAgain) {
  DoubleClick(0, 0);
  standin::PressKey(EditBox().m_hWnd, VK_RETURN);
  // The committed edit leaves the window in place; the next double-click must reuse it and reset
  // GetEndKey to 0.
  const HWND first = EditBox().m_hWnd;
  DoubleClick(1, 1);
  EXPECT_EQ(EditBox().m_hWnd, first);
  EXPECT_EQ(EditBox().GetEndKey(), 0);
  std::wstring text;
  EditBox().GetWindowText(text);
  EXPECT_EQ(text, L"Arial 1");
  standin::TypeText(first, L"Verdana");
  standin::PressKey(first, VK_RETURN);
  EXPECT_FALSE(EditBoxShown());
  EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"Arial 0", L"Verdana", L"Arial 2"}));
  EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"8", L"9", L"10"}));
}

TEST_F(EditableListCtrlTest, DoubleClickingAnotherCellDuringAnEditCommitsItFirst) {
  DoubleClick(0, 1);
  standin::TypeText(EditBox().m_hWnd, L"Courier");
  // The second double-click commits the open edit before opening at the new cell, which is why the
  // end message comes between the two begin messages.
  DoubleClick(2, 1);
  EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"Courier", L"Arial 1", L"Arial 2"}));
  EXPECT_EQ(
      m_dialog.m_heard,
      (std::vector<Heard>{{WM_LIST_BEGIN_EDIT, 0, 1}, {WM_LIST_END_EDIT, 0, 1}, {WM_LIST_BEGIN_EDIT, 2, 1}}));
  EXPECT_TRUE(EditBoxShown());
  EXPECT_EQ(EditBox().GetItem(), 2);
}

TEST_F(EditableListCtrlTest, AListWithoutParentEditsWithoutTellingAnyone) {
  CEditableListCtrl list;
  ASSERT_TRUE(list.Create(WS_POPUP | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 200, 100}, nullptr, 0));
  list.InsertColumn(0, L"Size", LVCFMT_LEFT, 50);
  list.InsertItem(0, L"8");
  // No parent hears the double-click to reflect it, so the list is handed it as if reflected.
  NMITEMACTIVATE activate{};
  activate.hdr = {list.m_hWnd, 0, NM_DBLCLK};
  activate.ptAction = standin::ListCellCenter(list.m_hWnd, 0, 0);
  LRESULT result = -1;
  // OnChildNotify claims the notification and sets the result to 0; with no parent, no messages
  // are sent, but the cell is still edited.
  EXPECT_TRUE(list.OnChildNotify(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&activate), &result));
  EXPECT_EQ(result, 0);
  ASSERT_NE(list.GetEditBox().m_hWnd, nullptr);
  EXPECT_TRUE(list.GetEditBox().IsWindowVisible());
  standin::TypeText(list.GetEditBox().m_hWnd, L"9");
  standin::PressKey(list.GetEditBox().m_hWnd, VK_RETURN);
  EXPECT_EQ(list.GetItemText(0, 0), L"9");
}

TEST_F(EditableListCtrlTest, DestroyingTheListDestroysTheEditBox) {
  DoubleClick(0, 0);
  const HWND editBox = EditBox().m_hWnd;
  // Destroying the list destroys its child edit box and detaches the handle from the
  // CListCtrlSubEdit object.
  ASSERT_TRUE(m_dialog.m_list.DestroyWindow());
  EXPECT_FALSE(IsWindow(editBox));
  EXPECT_EQ(EditBox().m_hWnd, nullptr);
}

}  // namespace
