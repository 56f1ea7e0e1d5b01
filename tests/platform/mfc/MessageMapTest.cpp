// A hidden modeless dialog whose message map takes sent and posted messages, copied data,
// commands and notifications; CWnd's handle map and the focus.

#include <afxwin.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <cstring>
#include <string>
#include <vector>

#include "standin/DialogTemplates.h"
#include "standin/MessageLoop.h"

namespace {

// SetUp registers the dialog template under this id. The two control ids must match both that
// template and the message map.
constexpr UINT kTemplateId = 9101;
constexpr int kButtonId = 1001;
constexpr int kEditId = 1002;
// These are private messages from the WM_USER range. Only WM_TEST_PING has a map entry, so
// WM_TEST_OTHER shows what an unmapped message returns.
constexpr UINT WM_TEST_PING = WM_USER + 5;
constexpr UINT WM_TEST_OTHER = WM_USER + 6;
// This is the notification code the ON_NOTIFY entry waits for. The tests send it in a hand-built
// NMHDR.
constexpr UINT kTestNotifyCode = 0x1234;

// This dialog records, in m_events, each handler its message map reaches, so tests can compare
// which handlers ran and what they received.
class CSessionWindow : public CDialog {
 public:
  std::vector<std::wstring> m_events;
  // This holds the bytes copied out of the last WM_COPYDATA, because the sender's buffer is only
  // valid while the message is being handled.
  std::vector<BYTE> m_copied;

  BOOL OnInitDialog() override {
    m_events.push_back(L"init");
    return CDialog::OnInitDialog();
  }

 protected:
  // The 42 returned here becomes the result of SendMessage, which the sent-message test checks.
  afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
    m_events.push_back(L"ping " + std::to_wstring(wParam) + L" " + std::to_wstring(lParam));
    return 42;
  }
  afx_msg BOOL OnCopyData(CWnd*, COPYDATASTRUCT* pCopyDataStruct) {
    const auto* bytes = static_cast<const BYTE*>(pCopyDataStruct->lpData);
    // cbData gives the length. With the test's cbData of 4, the vector ends up holding those four
    // bytes.
    m_copied.assign(bytes, bytes + pCopyDataStruct->cbData);
    m_events.push_back(L"copydata " + std::to_wstring(pCopyDataStruct->dwData));
    return TRUE;
  }
  afx_msg void OnButton() { m_events.push_back(L"clicked"); }
  afx_msg void OnEditChange() { m_events.push_back(L"edit changed"); }
  // Whatever is written to *pResult becomes the value that SendMessage(WM_NOTIFY) returns, 7 here.
  afx_msg void OnTestNotify(NMHDR* pHeader, LRESULT* pResult) {
    m_events.push_back(L"notify from " + std::to_wstring(pHeader->idFrom));
    *pResult = 7;
  }
  afx_msg void OnDestroy() {
    m_events.push_back(L"destroy");
    CDialog::OnDestroy();
  }

  DECLARE_MESSAGE_MAP()
};

// The command and notify entries match both the control id and the code. So BN_CLICKED from the
// edit or EN_CHANGE from the button reaches no handler.
BEGIN_MESSAGE_MAP(CSessionWindow, CDialog)
ON_MESSAGE(WM_TEST_PING, &CSessionWindow::OnPing)
ON_WM_COPYDATA()
ON_BN_CLICKED(kButtonId, &CSessionWindow::OnButton)
ON_EN_CHANGE(kEditId, &CSessionWindow::OnEditChange)
ON_NOTIFY(kTestNotifyCode, kEditId, &CSessionWindow::OnTestNotify)
ON_WM_DESTROY()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
 protected:
  // The template is registered before Create, which builds the dialog hidden and modeless from it.
  // Each test gets a fresh fixture, so each test gets a fresh window.
  void SetUp() override {
    standin::RegisterDialogTemplate(
        AfxGetResourceHandle(), kTemplateId,
        {L"Session",
         {{kButtonId, L"Button", L"Go", BS_PUSHBUTTON, {}}, {kEditId, L"Edit", L"", ES_AUTOHSCROLL, {}}}});
    ASSERT_TRUE(m_window.Create(kTemplateId));
  }

  CSessionWindow m_window;
};

TEST_F(MessageMapTest, ModelessDialogIsMadeHiddenWithItsControlsAndInitialised) {
  EXPECT_FALSE(m_window.IsWindowVisible());
  EXPECT_EQ(m_window.m_events, std::vector<std::wstring>{L"init"});
  std::wstring caption;
  m_window.GetWindowText(caption);
  EXPECT_EQ(caption, L"Session");
  ASSERT_NE(m_window.GetDlgItem(kButtonId), nullptr);
  EXPECT_EQ(m_window.GetDlgItem(kButtonId)->GetDlgCtrlID(), kButtonId);
  EXPECT_EQ(m_window.GetDlgItem(kButtonId)->GetParent(), &m_window);
  // An id that is absent from the template gives null rather than a temporary object.
  EXPECT_EQ(m_window.GetDlgItem(4242), nullptr);
}

TEST_F(MessageMapTest, SentMessageRunsTheHandlerAtOnceAndReturnsItsResult) {
  EXPECT_EQ(m_window.SendMessage(WM_TEST_PING, 3, 4), 42);
  EXPECT_EQ(m_window.m_events.back(), L"ping 3 4");
}

TEST_F(MessageMapTest, PostedMessageWaitsForTheLoop) {
  ASSERT_TRUE(m_window.PostMessage(WM_TEST_PING, 5, 6));
  // Only the init event is recorded so far: PostMessage queues the message and returns before any
  // handler runs.
  EXPECT_EQ(m_window.m_events.size(), 1u);
  standin::PumpMessages();
  EXPECT_EQ(m_window.m_events.back(), L"ping 5 6");
}

TEST_F(MessageMapTest, MessageWithoutEntryGoesToTheDefaultHandling) {
  // Without a map entry, the default dialog handling answers 0 and no handler records anything.
  EXPECT_EQ(m_window.SendMessage(WM_TEST_OTHER, 1, 2), 0);
  EXPECT_EQ(m_window.m_events.size(), 1u);
}

TEST_F(MessageMapTest, CopyDataHandlerReceivesTheSendersBytes) {
  BYTE bytes[] = {1, 2, 3, 0xFF};
  COPYDATASTRUCT data{77, sizeof bytes, bytes};
  EXPECT_EQ(m_window.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);
  EXPECT_EQ(m_window.m_events.back(), L"copydata 77");
  EXPECT_EQ(m_window.m_copied, (std::vector<BYTE>{1, 2, 3, 0xFF}));
}

TEST_F(MessageMapTest, CommandsAndNotificationsAreRoutedByCodeAndControlId) {
  // Each case packs the control id into the low word of wParam and the notification code into the
  // high word, as WM_COMMAND does.
  struct Case {
    WPARAM wParam;
    const wchar_t* event;  // null: no handler runs
  };
  const Case cases[] = {
      {MAKELONG(kButtonId, BN_CLICKED), L"clicked"},
      {MAKELONG(kEditId, EN_CHANGE), L"edit changed"},
      {MAKELONG(kButtonId, EN_CHANGE), nullptr},
      {MAKELONG(kEditId, BN_CLICKED), nullptr},
  };
  for (const Case& testCase : cases) {
    m_window.m_events.clear();
    m_window.SendMessage(WM_COMMAND, testCase.wParam, 0);
    EXPECT_EQ(m_window.m_events,
              testCase.event ? std::vector<std::wstring>{testCase.event} : std::vector<std::wstring>{})
        << testCase.wParam;
  }
  // This header names the edit control with the code the map waits for. Changing only idFrom to
  // the button makes the entry miss, so the result falls back to 0.
  NMHDR header{m_window.GetDlgItem(kEditId)->m_hWnd, kEditId, kTestNotifyCode};
  EXPECT_EQ(m_window.SendMessage(WM_NOTIFY, kEditId, reinterpret_cast<LPARAM>(&header)), 7);
  header.idFrom = kButtonId;
  EXPECT_EQ(m_window.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header)), 0);
  // The last event is still the edit's notify, which shows that the button's notify ran nothing.
  EXPECT_EQ(m_window.m_events.back(), L"notify from 1002");
}

TEST_F(MessageMapTest, EditTellsItsParentWhenItsTextIsSet) {
  m_window.m_events.clear();
  m_window.SetDlgItemText(kEditId, L"new");
  m_window.SetDlgItemText(kButtonId, L"Stop");
  // Setting an edit's text makes it send EN_CHANGE to its parent, while setting the button's text
  // gives nothing, so exactly one event is expected.
  EXPECT_EQ(m_window.m_events, std::vector<std::wstring>{L"edit changed"});
}

TEST_F(MessageMapTest, DialogItemWithoutItsOwnObjectIsOfItsControlClass) {
  // The dialog has no CWnd attached to its items, so GetDlgItem hands out a temporary object whose
  // class follows the control's window class.
  EXPECT_NE(dynamic_cast<CEdit*>(m_window.GetDlgItem(kEditId)), nullptr);
  EXPECT_NE(dynamic_cast<CButton*>(m_window.GetDlgItem(kButtonId)), nullptr);
  EXPECT_EQ(dynamic_cast<CButton*>(m_window.GetDlgItem(kEditId)), nullptr);
}

// After DestroyWindow, the object no longer holds the handle, and neither the permanent map nor
// the temporary lookup returns an object for it.
TEST_F(MessageMapTest, DestroyingRunsTheHandlerAndDetachesTheObject) {
  const HWND hWnd = m_window.m_hWnd;
  ASSERT_TRUE(m_window.DestroyWindow());
  EXPECT_EQ(m_window.m_events.back(), L"destroy");
  EXPECT_EQ(m_window.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
}

// This procedure writes to stderr on WM_DESTROY, so the test below can tell from the child's
// output whether the window was destroyed.
LRESULT CALLBACK TellDestroyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) std::fputs("window destroyed\n", stderr);
  return DefWindowProcW(hWnd, message, wParam, lParam);
}

// A temporary object only names a window made elsewhere (MicroStation's main window, say): not
// even the end of the process, when the temporaries go, destroys that window through it.
TEST(TemporaryWndTest, TheEndOfTheProcessLeavesAWindowNamedByATemporaryAlone) {
  // The threadsafe style runs the body in a new process that re-runs the test binary. So the
  // window and its temporary wrapper exist only in that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = TellDestroyProc;
        windowClass.lpszClassName = L"Test.NamedWindow";
        RegisterClassW(&windowClass);
        const HWND named = CreateWindowExW(0, windowClass.lpszClassName, L"named", 0, 0, 0, 0, 0, nullptr,
                                           nullptr, nullptr, nullptr);
        if (CWnd::FromHandle(named) == nullptr) std::exit(2);
        std::exit(0);
      },
      testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("window destroyed")));
}

// SubclassDlgItem binds the member object to the control, so GetDlgItem returns it and both sides
// see one check state. A second object cannot bind to a handle that already has one.
// UnsubclassWindow lets the handle go before the CButton leaves scope.
TEST_F(MessageMapTest, ControlBoundToAMemberKeepsTheStateTheDialogSees) {
  CButton button;
  ASSERT_TRUE(button.SubclassDlgItem(kButtonId, &m_window));
  EXPECT_EQ(m_window.GetDlgItem(kButtonId), &button);
  m_window.CheckDlgButton(kButtonId, BST_CHECKED);
  EXPECT_EQ(button.GetCheck(), BST_CHECKED);
  button.SetCheck(BST_UNCHECKED);
  EXPECT_EQ(m_window.IsDlgButtonChecked(kButtonId), static_cast<UINT>(BST_UNCHECKED));
  CButton second;
  EXPECT_FALSE(second.SubclassDlgItem(kButtonId, &m_window));
  button.UnsubclassWindow();
}

TEST_F(MessageMapTest, DialogItemTextAndNumbers) {
  // -12 is passed as its unsigned bit pattern and is written as signed text, so the edit shows
  // -12.
  m_window.SetDlgItemInt(kEditId, static_cast<UINT>(-12));
  std::wstring text;
  m_window.GetDlgItemText(kEditId, text);
  EXPECT_EQ(text, L"-12");
  struct Case {
    const wchar_t* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  };
  // Spaces around the number are accepted, and a minus sign only when isSigned is set. Trailing
  // letters and empty text fail, and 4294967295 fits only as unsigned. Every failure gives 0.
  const Case cases[] = {
      {L" 15 ", TRUE, TRUE, 15},       {L"-7", TRUE, TRUE, static_cast<UINT>(-7)},
      {L"-7", FALSE, FALSE, 0},        {L"12a", TRUE, FALSE, 0},
      {L"", TRUE, FALSE, 0},           {L"4294967295", FALSE, TRUE, 4294967295u},
      {L"4294967295", TRUE, FALSE, 0},
  };
  for (const Case& testCase : cases) {
    m_window.SetDlgItemText(kEditId, testCase.text);
    // The flag starts at -1, so the check shows that GetDlgItemInt wrote it in every case.
    BOOL translated = -1;
    EXPECT_EQ(m_window.GetDlgItemInt(kEditId, &translated, testCase.isSigned), testCase.value)
        << testCase.text;
    EXPECT_EQ(translated, testCase.translated) << testCase.text;
  }
}

// This edit appends to the vector that m_events points to on each focus change, naming the control
// id on the other side. m_events must be set before focus moves.
class CFocusRecorder : public CEdit {
 public:
  std::vector<std::wstring>* m_events = nullptr;

 protected:
  afx_msg void OnSetFocus(CWnd* pOldWnd) {
    m_events->push_back(L"set, from " + std::to_wstring(pOldWnd != nullptr ? pOldWnd->GetDlgCtrlID() : 0));
    CEdit::OnSetFocus(pOldWnd);
  }
  afx_msg void OnKillFocus(CWnd* pNewWnd) {
    m_events->push_back(L"kill, to " + std::to_wstring(pNewWnd->GetDlgCtrlID()));
    CEdit::OnKillFocus(pNewWnd);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFocusRecorder, CEdit)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, FocusMovesWithKillAndSetFocusMessages) {
  CFocusRecorder edit;
  std::vector<std::wstring> events;
  edit.m_events = &events;
  ASSERT_TRUE(edit.SubclassDlgItem(kEditId, &m_window));
  // Focus starts on the button, so the edit's first set-focus event reports 1001 as the window it
  // came from.
  m_window.GetDlgItem(kButtonId)->SetFocus();
  edit.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &edit);
  // Setting focus on the window that already has it adds no event, as the expected list of two
  // events shows.
  edit.SetFocus();
  m_window.GetDlgItem(kButtonId)->SetFocus();
  EXPECT_EQ(events, (std::vector<std::wstring>{L"set, from 1001", L"kill, to 1001"}));
}

}  // namespace
