// Property sheets: pages in order, made when first shown, OK and Apply applying the shown pages,
// a refused value keeping its page active, Cancel, and the sheet's own buttons.

#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "standin/DialogTemplates.h"
#include "standin/UserActions.h"

namespace {

// Template ids of the two pages, registered in SetUp under the current resource handle.
constexpr UINT kFirstPageId = 9401;
constexpr UINT kSecondPageId = 9402;
// Id of the single edit control on each page template.
constexpr int kValueId = 1001;
// Id of the button the sheet adds to itself in OnInitDialog; its clicks reach OnTemplate.
constexpr int kTemplateButtonId = 103;
// Command id that the sheet's message map routes to OnHelp.
constexpr int kHelpCommand = 9;

// Page callbacks append here in call order. SetUp clears it, so each test sees only the events of
// its own sheet.
std::vector<std::wstring> g_events;

// A page holding one integer in edit kValueId, allowed from 0 to 9, that logs its init,
// activation, OK and Cancel under its name.
class CNumberPage : public CPropertyPage {
 public:
  CNumberPage(UINT id, const wchar_t* name) : CPropertyPage(id), m_name(name) {}
  int m_value = 5;

 protected:
  // When saving, DDX reads the edit into m_value, then DDV fails the exchange for anything outside
  // 0..9. A failed exchange keeps the page active and shows the range message.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kValueId, m_value);
    DDV_MinMaxInt(pDX, m_value, 0, 9);
  }
  BOOL OnInitDialog() override {
    g_events.push_back(m_name + L" init");
    // The base call still runs, because the library's dialog setup fills the edit from m_value.
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    g_events.push_back(m_name + L" active");
    return CPropertyPage::OnSetActive();
  }
  // Logs m_value as data exchange left it, and skips the base call so the page only records being
  // applied.
  void OnOK() override { g_events.push_back(m_name + L" ok " + std::to_wstring(m_value)); }
  void OnCancel() override { g_events.push_back(m_name + L" cancel"); }

 private:
  std::wstring m_name;
};

class COptionsLikeSheet : public CPropertySheet {
 public:
  // Members are built before the constructor body runs, so AddPage receives constructed pages. The
  // AddPage order gives them indices 0 and 1.
  COptionsLikeSheet() : CPropertySheet(L"Options") {
    AddPage(&m_first);
    AddPage(&m_second);
  }
  CNumberPage m_first{kFirstPageId, L"first"};
  CNumberPage m_second{kSecondPageId, L"second"};
  int m_templatePressed = 0;
  int m_helpPressed = 0;

 protected:
  BOOL OnInitDialog() override {
    // The base call creates the sheet window first, and the extra button needs that window as its
    // parent.
    const BOOL result = CPropertySheet::OnInitDialog();
    // An empty rectangle is enough, since the driver presses the button by its id.
    m_templateButton.Create(L"Template", WS_CHILD | WS_VISIBLE, RECT{}, this, kTemplateButtonId);
    return result;
  }
  afx_msg void OnTemplate() { ++m_templatePressed; }
  afx_msg void OnHelp() { ++m_helpPressed; }
  DECLARE_MESSAGE_MAP()

 private:
  CButton m_templateButton;
};

// Routes a click of the added button, and command 9, to the sheet's own handlers.
BEGIN_MESSAGE_MAP(COptionsLikeSheet, CPropertySheet)
ON_BN_CLICKED(kTemplateButtonId, &COptionsLikeSheet::OnTemplate)
ON_COMMAND(kHelpCommand, &COptionsLikeSheet::OnHelp)
END_MESSAGE_MAP()

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    standin::TranscriptClear();
    // Both pages get an edit with id kValueId. The template captions, Border and Text, become the
    // page captions.
    for (auto [id, caption] : {std::pair{kFirstPageId, L"Border"}, std::pair{kSecondPageId, L"Text"}})
      standin::RegisterDialogTemplate(AfxGetResourceHandle(), id,
                                      {caption, {{kValueId, L"Edit", L"", ES_AUTOHSCROLL, {}}}});
  }

  // This works only while the page window exists, since GetDlgItem finds nothing on a page that
  // has not yet been shown.
  static void Type(CPropertyPage& page, const wchar_t* text) {
    standin::TypeText(page.GetDlgItem(kValueId)->m_hWnd, text);
  }
};

TEST_F(PropertySheetTest, PagesAreKeptInOrderWithTheirTemplateCaptions) {
  COptionsLikeSheet sheet;
  // Indices start at 0. GetPage past the last page gives null, and SetActivePage refuses index 2.
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(sheet.GetPage(1), &sheet.m_second);
  EXPECT_EQ(sheet.GetPageIndex(&sheet.m_second), 1);
  EXPECT_EQ(sheet.GetPage(2), nullptr);
  EXPECT_EQ(sheet.m_first.GetCaption(), L"Border");
  EXPECT_EQ(sheet.m_second.GetParentSheet(), &sheet);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_FALSE(sheet.SetActivePage(2));
}

// The sheet holds its largest page, 300 by 150 here, above a row of OK, Cancel and Apply at its
// bottom right, and is centred on the screen.
TEST_F(PropertySheetTest, TheSheetIsCentredWithItsButtonsInARowAtTheBottomRight) {
  // A 300 by 150 edit makes the second page the largest one, so it sets the sheet's size.
  standin::RegisterDialogTemplate(AfxGetResourceHandle(), kSecondPageId,
                                  {L"Text", {{kValueId, L"Edit", L"", 0, RECT{10, 10, 300, 150}}}});
  COptionsLikeSheet sheet;
  std::vector<RECT> rects;
  test::FunctionDriver driver([&](const standin::Question&) {
    // The rectangles are read while the sheet is open. Id 0 picks the sheet's own frame, and the
    // other ids pick its three buttons.
    for (int id : {0, IDOK, IDCANCEL, ID_APPLY_NOW}) {
      RECT rect{};
      (id == 0 ? static_cast<CWnd*>(&sheet) : sheet.GetDlgItem(id))->GetWindowRect(&rect);
      rects.push_back(rect);
    }
    return standin::Answer{IDCANCEL, L""};
  });
  sheet.DoModal();
  ASSERT_EQ(rects.size(), 4u);
  // 7 + 300 + 7 wide; 7 + 21 tabs + 150 + 7 + 23 buttons + 7 high.
  const RECT& frame = rects[0];
  EXPECT_EQ(frame.right - frame.left, 314);
  EXPECT_EQ(frame.bottom - frame.top, 215);
  EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - 314) / 2);
  EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - 215) / 2);
  // 75 by 23 each, 6 apart, the last 7 in from the right and bottom edges.
  for (int button = 0; button < 3; ++button) {
    SCOPED_TRACE(button);
    const RECT& rect = rects[static_cast<std::size_t>(button + 1)];
    // Apply, button 2, ends 7 in from the frame's right edge. Cancel ends 81 further left, and OK
    // 162 further left.
    EXPECT_EQ(rect.right, frame.right - 7 - (2 - button) * (75 + 6));
    EXPECT_EQ(rect.right - rect.left, 75);
    EXPECT_EQ(rect.bottom, frame.bottom - 7);
    EXPECT_EQ(rect.bottom - rect.top, 23);
  }
}

TEST_F(PropertySheetTest, OkAppliesOnlyThePagesThatWereShown) {
  COptionsLikeSheet sheet;
  test::FunctionDriver driver([&](const standin::Question& question) {
    EXPECT_EQ(question.caption, L"Options");
    // While the question is asked, the sheet is in front and only the first page has been created.
    EXPECT_EQ(GetForegroundWindow(), sheet.m_hWnd);
    EXPECT_EQ(sheet.GetActivePage(), &sheet.m_first);
    EXPECT_EQ(sheet.m_second.m_hWnd, nullptr);
    Type(sheet.m_first, L"7");
    return standin::Answer{IDOK, L""};
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.m_first.m_value, 7);
  EXPECT_EQ(g_events, (std::vector<std::wstring>{L"first init", L"first active", L"first ok 7"}));
  // Closing the sheet destroys the page windows. The second page, never shown, ran no init, OK or
  // Cancel.
  EXPECT_EQ(sheet.m_first.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, SwitchingPagesTakesTheValuesAndOkAppliesBoth) {
  COptionsLikeSheet sheet;
  test::FunctionDriver driver([&](const standin::Question&) {
    Type(sheet.m_first, L"1");
    EXPECT_TRUE(sheet.SetActivePage(1));
    // Leaving a page saves its edit into m_value at once, before any OK.
    EXPECT_EQ(sheet.m_first.m_value, 1);
    EXPECT_FALSE(sheet.m_first.IsWindowVisible());
    EXPECT_TRUE(sheet.m_second.IsWindowVisible());
    Type(sheet.m_second, L"2");
    return standin::Answer{IDOK, L""};
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // The second page is made when it is first shown, and OK applies the shown pages in page order.
  EXPECT_EQ(g_events, (std::vector<std::wstring>{L"first init", L"first active", L"second init",
                                                 L"second active", L"first ok 1", L"second ok 2"}));
  // The active index stays where it was when the sheet closed.
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(PropertySheetTest, RefusedValueKeepsThePageActiveAndTheSheetOpen) {
  COptionsLikeSheet sheet;
  int round = 0;
  test::FunctionDriver driver([&](const standin::Question& question) -> standin::Answer {
    // The range message box is answered here without counting as a round.
    if (question.kind == standin::QuestionKind::kMessageBox) return {IDOK, L""};
    switch (++round) {
      case 1:
        // 12 fails DDV, so turning to page 1 is refused. The IDOK returned next fails the same
        // way, which leaves the sheet open for round 2.
        Type(sheet.m_first, L"12");
        EXPECT_FALSE(sheet.SetActivePage(1));
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_first);
        return {IDOK, L""};
      case 2:
        Type(sheet.m_first, L"3");
        return {IDOK, L""};
      default:
        ADD_FAILURE() << "the sheet should have closed";
        return {IDCANCEL, L""};
    }
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(round, 2);
  EXPECT_EQ(sheet.m_first.m_value, 3);
  EXPECT_TRUE(test::TranscriptHasLine(L"MessageBox: Error: Please enter an integer between 0 and 9."));
}

TEST_F(PropertySheetTest, ApplyKeepsTheSheetOpenAndCancelResetsTheShownPages) {
  COptionsLikeSheet sheet;
  int round = 0;
  test::FunctionDriver driver([&](const standin::Question&) -> standin::Answer {
    if (++round == 1) {
      Type(sheet.m_first, L"4");
      // Apply calls OnOK of the modified page, which logs "first ok 4", clears its modified flag
      // and keeps the sheet open. The later Cancel reaches OnCancel.
      sheet.m_first.SetModified();
      return {ID_APPLY_NOW, L""};
    }
    EXPECT_FALSE(sheet.m_first.IsModified());
    return {IDCANCEL, L""};
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(g_events,
            (std::vector<std::wstring>{L"first init", L"first active", L"first ok 4", L"first cancel"}));
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: [Apply]"));
}

TEST_F(PropertySheetTest, SheetsOwnButtonAndCommandsGoToItsMessageMap) {
  COptionsLikeSheet sheet;
  const int answers[] = {kTemplateButtonId, kHelpCommand, 4242};
  std::size_t round = 0;
  test::FunctionDriver driver([&](const standin::Question&) {
    // Indexing answers by round stays in range, because the third answer, 4242, ends the sheet.
    return standin::Answer{answers[round++], L""};
  });
  // An answer the dialog does not have cancels it, so DoModal returns IDCANCEL after the two
  // answers that were handled.
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(round, 3u);
  EXPECT_EQ(sheet.m_templatePressed, 1);
  EXPECT_EQ(sheet.m_helpPressed, 1);
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: [control 103]"));
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: [command 9]"));
  EXPECT_TRUE(test::TranscriptHasLine(
      L"Dialog: the user driver answered 4242, which the dialog does not have; it is cancelled"));
}

TEST_F(PropertySheetTest, WithoutDriverTheSheetIsCancelled) {
  COptionsLikeSheet sheet;
  // Set before DoModal, this makes the second page the first one shown, so the first page is never
  // created.
  sheet.SetActivePage(1);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(g_events, (std::vector<std::wstring>{L"second init", L"second active", L"second cancel"}));
  // Without a driver, the transcript holds only the sheet's caption and the Cancel it took.
  EXPECT_EQ(standin::TranscriptLines(), (std::vector<std::wstring>{L"Dialog: Options", L"Dialog: [Cancel]"}));
}

TEST_F(PropertySheetTest, SheetWithoutPagesOrWithAMissingTemplateGivesMinusOne) {
  CPropertySheet empty(L"Empty");
  // A sheet with no pages fails with -1 before anything is shown. So does a sheet whose only page
  // has the unregistered template 9499.
  EXPECT_EQ(empty.DoModal(), -1);
  CPropertySheet broken(L"Broken");
  CNumberPage missing(9499, L"missing");
  broken.AddPage(&missing);
  EXPECT_EQ(broken.DoModal(), -1);
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: Broken: the property sheet has no page to show"));
}

}  // namespace

namespace {

TEST_F(PropertySheetTest, TheUserTurnsToAPageByItsTab) {
  COptionsLikeSheet sheet;
  int round = 0;
  test::FunctionDriver driver([&](const standin::Question& question) {
    if (round++ == 0) {
      // Each question ends with one choice per page tab. SheetPageChoice takes a zero-based index,
      // so index 1 is labelled page 2.
      EXPECT_EQ(question.choices.back().id, standin::SheetPageChoice(1));
      EXPECT_EQ(question.choices.back().label, L"page 2");
      return standin::Answer{standin::SheetPageChoice(1), L""};
    }
    // Picking the tab answers the first question without closing the sheet, and the next question
    // sees page 2 as the active page.
    EXPECT_EQ(sheet.GetActivePage(), &sheet.m_second);
    Type(sheet.m_second, L"3");
    return standin::Answer{IDOK, L""};
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(round, 2);
  EXPECT_EQ(sheet.m_second.m_value, 3);
  EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: [page 2: Text]"));
}

}  // namespace
