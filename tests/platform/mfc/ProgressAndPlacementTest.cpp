// Progress bars, centred windows, exception reports, and dialogs made from a module's own dialog
// resources.

#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "standin/DialogTemplates.h"

namespace {

// Compares each side separately, so a failure names the edge that differs.
void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(ProgressCtrlTest, TheBarKeepsItsRangePositionAndStep) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, L"Parent", WS_POPUP, RECT{0, 0, 300, 100}, nullptr, 0));
  CProgressCtrl bar;
  // Id 201 is what parent.GetDlgItem looks up at the end of the test, where the result must cast
  // to CProgressCtrl.
  ASSERT_TRUE(bar.Create(WS_CHILD, RECT{0, 0, 200, 12}, &parent, 201));
  bar.SetRange32(0, 6);
  // SetPos returns the previous position. 9 lies above the range 0..6, so the bar keeps 6.
  EXPECT_EQ(bar.SetPos(4), 0);
  EXPECT_EQ(bar.SetPos(9), 4);  // kept within the range
  EXPECT_EQ(bar.GetPos(), 6);
  bar.SetPos(0);
  EXPECT_EQ(bar.SetStep(1), 10);  // a new bar steps by 10
  // From 0 with a step of 1, five steps reach 5. The next StepIt returns that 5 and moves the bar
  // to 6, the end of the range.
  for (int step = 0; step < 5; ++step) bar.StepIt();
  EXPECT_EQ(bar.StepIt(), 5);
  EXPECT_EQ(bar.GetPos(), 6);
  // Past its end the bar starts over.
  bar.StepIt();
  EXPECT_EQ(bar.GetPos(), 1);
  int lower = -1, upper = -1;
  // GetRange fills both bounds by reference, and they are unchanged by the clamping and wrapping
  // above.
  bar.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 6);
  // A dialog's bar is a progress bar.
  EXPECT_NE(dynamic_cast<CProgressCtrl*>(parent.GetDlgItem(201)), nullptr);
}

TEST(CenterWindowTest, AWindowIsCentredOverItsOwnerElseTheScreen) {
  CWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, L"Owner", WS_POPUP, RECT{100, 100, 500, 300}, nullptr, 0));
  CWnd window;
  ASSERT_TRUE(window.Create(nullptr, L"Window", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
  // The owner is 400 by 200 at (100, 100), so the 200 by 100 window moves to 100 + 100 = 200
  // across and 100 + 50 = 150 down.
  window.CenterWindow(&owner);
  RECT rect{};
  window.GetWindowRect(&rect);
  ExpectRect(rect, {200, 150, 400, 250});
  // With no window given and no owner, the window is centred on the screen instead.
  window.CenterWindow();
  window.GetWindowRect(&rect);
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 200) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 100) / 2);
}

TEST(WindowPlacementTest, AChildLiesOnTheScreenAtItsParentsClientOriginPlusItsPosition) {
  CWnd top;
  ASSERT_TRUE(top.Create(nullptr, L"Top", WS_POPUP, RECT{100, 50, 400, 250}, nullptr, 0));
  CWnd child;
  // The top window's client origin lies on its window origin here. So the child at (10, 20) is at
  // (110, 70) on screen, and the grandchild at (5, 5) inside it is at (115, 75).
  ASSERT_TRUE(child.Create(nullptr, L"Child", WS_CHILD, RECT{10, 20, 60, 40}, &top, 1));
  CWnd grandchild;
  ASSERT_TRUE(grandchild.Create(nullptr, L"Grandchild", WS_CHILD, RECT{5, 5, 15, 10}, &child, 2));
  const struct {
    const char* what;
    CWnd* window;
    RECT screen;
  } cases[] = {
      {"top-level", &top, {100, 50, 400, 250}},
      {"child", &child, {110, 70, 160, 90}},
      {"grandchild", &grandchild, {115, 75, 125, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RECT rect{};
    c.window->GetWindowRect(&rect);
    ExpectRect(rect, c.screen);
  }
  // Back in the parent's client coordinates, a child's rectangle is the one it was given.
  RECT rect{};
  grandchild.GetWindowRect(&rect);
  child.ScreenToClient(&rect);
  ExpectRect(rect, {5, 5, 15, 10});
  // A child centred over its parent stays within it.
  child.CenterWindow();
  child.GetWindowRect(&rect);
  EXPECT_EQ(rect.left, 100 + (300 - 50) / 2);
  EXPECT_EQ(rect.top, 50 + (200 - 20) / 2);
}

TEST(ReportErrorTest, AnExceptionShowsItsTextOrSaysItHasNone) {
  CWinApp app(L"Reporter");
  // The driver answers every message box with IDOK and records each question in order.
  test::FunctionDriver driver([](const standin::Question&) { return standin::Answer{IDOK, L""}; });
  // A file-not-found exception with a file name reports that name followed by "was not found.".
  // The plain exception has no text of its own and gets the library's fallback text.
  CFileException missing(CFileException::fileNotFound, 2, L"C:\\Data\\Bridge.opt");
  EXPECT_EQ(missing.ReportError(), IDOK);
  CException plain(FALSE);
  // MB_OKCANCEL asks for two buttons, which appear as the two choices of the second recorded
  // question.
  plain.ReportError(MB_OKCANCEL);
  ASSERT_EQ(driver.Questions().size(), 2u);
  EXPECT_EQ(driver.Questions()[0].text, L"C:\\Data\\Bridge.opt was not found.");
  EXPECT_EQ(driver.Questions()[0].caption, L"Reporter");
  EXPECT_EQ(driver.Questions()[1].text, L"No error message is available.");
  EXPECT_EQ(driver.Questions()[1].choices.size(), 2u);
}

TEST(DialogResourceTest, ADialogIsMadeFromTheModulesOwnResource) {
  // A null module means the program's own module. Resource 300 there is read into a caption, a
  // font and three controls.
  const auto made = standin::FindDialogTemplate(nullptr, 300);
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(made->caption, L"Working \"hard\"");
  EXPECT_EQ(made->fontFace, L"Segoe UI");
  EXPECT_EQ(made->fontPointSize, 9);
  ASSERT_EQ(made->controls.size(), 3u);
  EXPECT_EQ(made->controls[0].id, 201);
  EXPECT_EQ(made->controls[0].className, L"msctls_progress32");
  EXPECT_EQ(made->controls[0].rect.right, 233);
  EXPECT_EQ(made->controls[0].rect.bottom, 34);
  EXPECT_EQ(made->controls[1].text, L"Waiting");
  EXPECT_EQ(made->controls[2].style, static_cast<DWORD>(BS_DEFPUSHBUTTON));
  // A resource that does not read, or none at all, makes no dialog.
  EXPECT_FALSE(standin::FindDialogTemplate(nullptr, 301).has_value());
  EXPECT_FALSE(standin::FindDialogTemplate(nullptr, 302).has_value());
  CDialog dialog;
  // Create builds a modeless dialog from the same resource 300. The control with id 219 then holds
  // the text that was read above for the second control.
  ASSERT_TRUE(dialog.Create(300));
  std::wstring text;
  dialog.GetDlgItemText(219, text);
  EXPECT_EQ(text, L"Waiting");
}

}  // namespace
