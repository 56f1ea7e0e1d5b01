// The standard controls hold their state with their windows: combo and list boxes, edits,
// spin buttons, owner-drawn combos.

#include <afxcmn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/UserActions.h"

namespace {

// Child control ids; ControlsTest creates each control as a child of m_parent, and the spin test
// reuses kEditId for its buddy.
constexpr int kComboId = 101;
constexpr int kEditId = 102;
constexpr int kSpinId = 103;
constexpr int kListBoxId = 104;

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A popup window to parent every control in a test; it is created before each test and
    // destroyed with the fixture.
    ASSERT_TRUE(m_parent.Create(nullptr, L"Parent", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
  }

  CWnd m_parent;
};

std::wstring TextOf(const CWnd& wnd) {
  std::wstring text;
  wnd.GetWindowText(text);
  return text;
}

TEST_F(ControlsTest, ComboBoxKeepsItemsDataAndSelection) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 100, 20}, &m_parent, kComboId));
  EXPECT_EQ(combo.AddString(L"Red"), 0);
  EXPECT_EQ(combo.AddString(L"Green"), 1);
  // InsertString at 0 leaves Blue, Red, Green, so index 2 is Green.
  EXPECT_EQ(combo.InsertString(0, L"Blue"), 0);
  EXPECT_EQ(combo.SetItemData(2, 0x00FF00), 0);
  ASSERT_EQ(combo.SetCurSel(2), 2);
  EXPECT_EQ(TextOf(combo), L"Green");
  EXPECT_EQ(combo.GetItemData(2), 0x00FF00u);

  // Deleting an item before the selection keeps the same item selected.
  combo.DeleteString(0);
  EXPECT_EQ(combo.GetCurSel(), 1);
  std::wstring text;
  combo.GetLBText(1, text);
  EXPECT_EQ(text, L"Green");
  // Deleting the selected item leaves nothing selected.
  combo.DeleteString(1);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);

  EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
  // An index out of range returns CB_ERR from both GetItemData and GetLBTextLen.
  EXPECT_EQ(combo.GetItemData(5), static_cast<DWORD_PTR>(CB_ERR));
  EXPECT_EQ(combo.GetLBTextLen(0), 3);
  EXPECT_EQ(combo.GetLBTextLen(9), CB_ERR);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  // ResetContent also clears the text shown for the selection.
  EXPECT_EQ(TextOf(combo), L"");
}

TEST_F(ControlsTest, ComboBoxFindsByPrefixOrWholeTextIgnoringCase) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, RECT{}, &m_parent, kComboId));
  // The combo is unsorted, so items keep this order: 0 Level 1, 1 level 10, 2 Default, 3 Level 2.
  for (const wchar_t* item : {L"Level 1", L"level 10", L"Default", L"Level 2"}) combo.AddString(item);
  struct Case {
    int startAfter;
    const wchar_t* text;
    bool exact;
    int found;
  };
  // A search starts after startAfter and wraps around the list. From 0, the prefix "level 1" first
  // meets item 1, "level 10". From 1, the exact match for "Level 1" is found only after wrapping
  // to 0. Case is ignored throughout.
  const Case cases[] = {
      {-1, L"LEVEL 1", false, 0}, {0, L"level 1", false, 1},  {1, L"Level 1", false, 0},
      {-1, L"level 1", true, 0},  {0, L"level 1", true, 0},   {-1, L"Level 10", true, 1},
      {-1, L"def", false, 2},     {-1, L"def", true, CB_ERR}, {-1, L"Other", false, CB_ERR},
  };
  for (const Case& testCase : cases) {
    const int found = testCase.exact ? combo.FindStringExact(testCase.startAfter, testCase.text)
                                     : combo.FindString(testCase.startAfter, testCase.text);
    EXPECT_EQ(found, testCase.found) << testCase.text << " after " << testCase.startAfter;
  }
  EXPECT_EQ(combo.SelectString(-1, L"Other"), CB_ERR);
  // SelectString uses prefix matching, then shows the whole matched item's text.
  EXPECT_EQ(combo.SelectString(-1, L"def"), 2);
  EXPECT_EQ(TextOf(combo), L"Default");
}

TEST_F(ControlsTest, ListBoxKeepsItemsAndSelection) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD, RECT{}, &m_parent, kListBoxId));
  list.AddString(L"one");
  list.AddString(L"two");
  list.SetItemData(1, 22);
  EXPECT_EQ(list.SetCurSel(1), 1);
  EXPECT_EQ(list.GetItemData(1), 22u);
  std::wstring text;
  list.GetText(1, text);
  EXPECT_EQ(text, L"two");
  EXPECT_EQ(list.FindStringExact(-1, L"TWO"), 1);
  // DeleteString returns the count left, here 1; deleting the selected item clears the selection.
  EXPECT_EQ(list.DeleteString(1), 1);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);
  EXPECT_EQ(list.DeleteString(3), LB_ERR);
}

TEST_F(ControlsTest, EditSelectionAndLimit) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, RECT{}, &m_parent, kEditId));
  edit.SetWindowText(L"abcdef");
  struct Case {
    int start;
    int end;
    int expectedStart;
    int expectedEnd;
  };
  // An end of -1 selects to the end. A reversed pair is put in order. Positions past the text are
  // clamped to its length, 6. A start of -1 leaves an empty selection at the end.
  const Case cases[] = {{0, -1, 0, 6},    {2, 4, 2, 4},  {4, 2, 2, 4},
                        {3, 65535, 3, 6}, {-1, 0, 6, 6}, {9, 9, 6, 6}};
  for (const Case& testCase : cases) {
    edit.SetSel(testCase.start, testCase.end);
    int start = -2;
    int end = -2;
    edit.GetSel(start, end);
    EXPECT_EQ(start, testCase.expectedStart) << testCase.start << "," << testCase.end;
    EXPECT_EQ(end, testCase.expectedEnd) << testCase.start << "," << testCase.end;
  }
  edit.SetSel(1, 3);
  // Replacing "bc" (positions 1 to 3) with "XYZ" gives "aXYZdef".
  edit.ReplaceSel(L"XYZ");
  EXPECT_EQ(TextOf(edit), L"aXYZdef");

  edit.SetLimitText(4);
  EXPECT_EQ(edit.GetLimitText(), 4u);
  standin::TypeText(edit.m_hWnd, L"123456");
  // Typing six characters against a limit of four leaves only the first four.
  EXPECT_EQ(TextOf(edit), L"1234");
}

TEST_F(ControlsTest, SpinButtonKeepsItsPositionInRangeAndShowsItInTheBuddy) {
  CEdit buddy;
  CSpinButtonCtrl spin;
  ASSERT_TRUE(buddy.Create(WS_CHILD, RECT{}, &m_parent, kEditId));
  ASSERT_TRUE(spin.Create(WS_CHILD, RECT{}, &m_parent, kSpinId));
  spin.SetBuddy(&buddy);
  spin.SetRange32(1, 20);
  struct Case {
    int set;
    int position;
  };
  // Positions outside 1 to 20 are clamped to the nearer bound, and the buddy always shows the
  // clamped number.
  for (const Case& testCase : {Case{5, 5}, Case{25, 20}, Case{-3, 1}}) {
    spin.SetPos32(testCase.set);
    EXPECT_EQ(spin.GetPos32(), testCase.position);
    EXPECT_EQ(TextOf(buddy), std::to_wstring(testCase.position));
  }
  // The user types into the buddy: the spin reads it, or reports a value it cannot take.
  BOOL error = FALSE;
  buddy.SetWindowText(L"12");
  EXPECT_EQ(spin.GetPos32(&error), 12);
  EXPECT_FALSE(error);
  buddy.SetWindowText(L"x");
  // Text that is not a number sets the error flag, and GetPos32 returns 1.
  EXPECT_EQ(spin.GetPos32(&error), 1);
  EXPECT_TRUE(error);
  EXPECT_EQ(spin.GetBuddy(), &buddy);
}

// An owner-drawn colour combo as the product builds one: it measures and draws its items.
class CSwatchCombo : public CComboBox {
 public:
  // One entry per DrawItem call, as "item:data:top-bottom", plus " selected" for the selected
  // item.
  std::vector<std::wstring> m_drawn;

  // A fixed 14-pixel item height, so item 0 spans 0 to 14 and item 1 spans 14 to 28.
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override { measure->itemHeight = 14; }
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    m_drawn.push_back(std::to_wstring(draw->itemID) + L":" + std::to_wstring(draw->itemData) + L":" +
                      std::to_wstring(draw->rcItem.top) + L"-" + std::to_wstring(draw->rcItem.bottom) +
                      (draw->itemState & ODS_SELECTED ? L" selected" : L""));
  }
};

TEST_F(ControlsTest, OwnerDrawnComboDrawsEachItemThroughItsParent) {
  CSwatchCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, RECT{0, 0, 80, 20}, &m_parent,
                           kComboId));
  for (DWORD_PTR colour : {0xFF0000u, 0x00FF00u}) combo.SetItemData(combo.AddString(L""), colour);
  combo.SetCurSel(1);
  EXPECT_EQ(standin::PaintOwnerDrawCombo(combo.m_hWnd), 2);
  // The colours 0xFF0000 and 0x00FF00 appear as the decimals 16711680 and 65280.
  EXPECT_EQ(combo.m_drawn, (std::vector<std::wstring>{L"0:16711680:0-14", L"1:65280:14-28 selected"}));
}

}  // namespace

namespace {

TEST(FontTest, SameFaceAndSizeShareOneFont) {
  CFont first;
  CFont second;
  CFont other;
  ASSERT_TRUE(first.CreatePointFont(90, L"Tahoma"));
  ASSERT_TRUE(second.CreatePointFont(90, L"Tahoma"));
  ASSERT_TRUE(other.CreatePointFont(100, L"Tahoma"));
  // Two fonts made with the same face and size hold the same handle; a different size gets another
  // handle.
  EXPECT_EQ(first.m_hObject, second.m_hObject);
  EXPECT_NE(first.m_hObject, other.m_hObject);
  EXPECT_FALSE(first.CreatePointFont(80, L"Arial"));
  EXPECT_EQ(CFont::FromHandle(first.m_hObject)->GetFaceName(), L"Tahoma");
  EXPECT_EQ(CFont::FromHandle(other.m_hObject)->GetPointHeight(), 100);
  // A handle that no CFont holds maps to nullptr, not to a temporary wrapper.
  EXPECT_EQ(CFont::FromHandle(reinterpret_cast<HANDLE>(0x7777)), nullptr);
  CFont bad;
  // A point size of 0 is refused.
  EXPECT_FALSE(bad.CreatePointFont(0, L"Tahoma"));
}

}  // namespace

namespace {

// Radio buttons group by the order they were made in, as a template lists them, whatever their ids.
class CRadioDialog : public CWnd {
 public:
  int m_choice = 0;
  void Exchange(BOOL save) { UpdateData(save); }

 protected:
  // 1018 is the first button of the group, and m_choice is the index of the checked button within
  // that group.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, 1018, m_choice); }
};

TEST_F(ControlsTest, RadioGroupsFollowTheOrderOfTheButtonsNotTheirIds) {
  CRadioDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr, L"Colours", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
  CButton buttons[4];
  const int ids[] = {1018, 1019, 239, 300};
  for (int index = 0; index < 4; ++index)
    ASSERT_TRUE(buttons[index].Create(L"", WS_CHILD | BS_AUTORADIOBUTTON | (index % 3 == 0 ? WS_GROUP : 0),
                                      RECT{}, &dialog, static_cast<UINT>(ids[index])));
  EXPECT_EQ(GetWindow(buttons[0].m_hWnd, GW_HWNDNEXT), buttons[1].m_hWnd);
  EXPECT_EQ(GetWindow(buttons[0].m_hWnd, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetWindow(dialog.m_hWnd, GW_CHILD), buttons[0].m_hWnd);

  dialog.m_choice = 2;
  // Saving FALSE pushes m_choice 2 into the buttons, which checks the third button of the group,
  // id 239.
  dialog.Exchange(FALSE);
  EXPECT_EQ(buttons[2].GetCheck(), BST_CHECKED);
  buttons[3].SetCheck(BST_CHECKED);  // the next group's
  // Clicking an automatic radio button unchecks the other buttons of its own group only, so button
  // 3 stays checked.
  standin::ClickButton(buttons[1].m_hWnd);
  EXPECT_EQ(buttons[2].GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(buttons[3].GetCheck(), BST_CHECKED);
  dialog.Exchange(TRUE);
  EXPECT_EQ(dialog.m_choice, 1);
}

}  // namespace
