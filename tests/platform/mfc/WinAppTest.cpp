// The application object and the handles of each module state; message boxes through the
// application.

#include <afxwin.h>
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "standin/DialogTemplates.h"
#include "standin/Icons.h"

namespace {

// Turns a number into a module handle that is only compared or used as a lookup key, never loaded
// from.
HINSTANCE FakeHandle(std::uintptr_t value) {
  return reinterpret_cast<HINSTANCE>(value);
}

TEST(WinAppTest, EachModuleStateHasItsOwnApplicationAndHandles) {
  // AFX_MANAGE_STATE makes a state current until the end of its scope. A CWinApp built under that
  // state becomes its application and takes its name and instance handle.
  AFX_MODULE_STATE addinState;
  addinState.m_hCurrentInstanceHandle = FakeHandle(0x1000);
  addinState.m_hCurrentResourceHandle = FakeHandle(0x1000);
  addinState.m_strAppName = L"TessarineMSCE";
  EXPECT_EQ(AfxGetApp(), nullptr);
  {
    AFX_MANAGE_STATE(&addinState);
    CWinApp addin;
    EXPECT_EQ(AfxGetApp(), &addin);
    EXPECT_EQ(addin.m_strAppName, L"TessarineMSCE");
    EXPECT_EQ(addin.m_hInstance, FakeHandle(0x1000));
    EXPECT_EQ(AfxGetInstanceHandle(), FakeHandle(0x1000));
    EXPECT_EQ(AfxGetResourceHandle(), FakeHandle(0x1000));
    {
      // The program's own module state has neither the add-in's application nor its instance
      // handle.
      AFX_MANAGE_STATE(AfxGetAppModuleState());
      EXPECT_EQ(AfxGetApp(), nullptr);
      EXPECT_EQ(AfxGetInstanceHandle(), nullptr);
    }
    EXPECT_EQ(AfxGetApp(), &addin);
  }
  // addin was destroyed at the end of the block, so its state no longer names an application.
  AFX_MANAGE_STATE(&addinState);
  EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(WinAppTest, DialogTemplatesAreLookedUpInTheCurrentResourceModule) {
  AFX_MODULE_STATE appState;
  appState.m_hCurrentResourceHandle = FakeHandle(0x2000);
  // The template is keyed by the resource handle, so CDialog finds it only while appState is
  // current, and elsewhere DoModal gives -1. With no driver, the dialog that is found is
  // cancelled.
  standin::RegisterDialogTemplate(FakeHandle(0x2000), 100, {L"About Tessarine", {}});
  standin::TranscriptClear();
  {
    AFX_MANAGE_STATE(&appState);
    CDialog about(100);
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_TRUE(test::TranscriptHasLine(L"Dialog: About Tessarine"));
  }
  CDialog elsewhere(100);
  EXPECT_EQ(elsewhere.DoModal(), -1);
}

// An exception reports its own text, or the library's words when it has none.
TEST(WinAppTest, ExceptionsReportTheirTextInAMessageBox) {
  CWinApp app(L"Tessarine");
  standin::TranscriptClear();
  CFileException missing(CFileException::fileNotFound, 2, L"Book1.xlsx", FALSE);
  // Both reports go to the transcript with the application's name as their caption.
  EXPECT_EQ(missing.ReportError(), IDOK);
  CException silent(FALSE);
  silent.ReportError();
  EXPECT_TRUE(test::TranscriptHasLine(L"MessageBox: Tessarine: Book1.xlsx was not found."));
  EXPECT_TRUE(test::TranscriptHasLine(L"MessageBox: Tessarine: No error message is available."));
}

TEST(WinAppTest, MessageBoxCarriesTheApplicationNameAndTheDriversButton) {
  CWinApp app(L"Tessarine");
  standin::TranscriptClear();
  test::FunctionDriver driver([](const standin::Question& question) {
    EXPECT_EQ(question.caption, L"Tessarine");
    return standin::Answer{IDNO, L""};
  });
  // The driver's IDNO comes back as the box's result, and the box's caption is the application
  // name.
  EXPECT_EQ(AfxMessageBox(L"Update the link?", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(test::TranscriptHasLine(L"MessageBox: Tessarine: Update the link?"));
  CWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, L"Owner", WS_POPUP, RECT{}, nullptr, 0));
  // A null caption given by a window also falls back to the application name.
  EXPECT_EQ(owner.MessageBox(L"Break it?", nullptr, MB_YESNO), IDNO);
  EXPECT_EQ(driver.Questions().back().caption, L"Tessarine");
}

// The program carries a group icon resource 1 (tests/platform/mfc/resources) and no resource 2.
TEST(WinAppTest, LoadIconLooksInTheResourceModuleThenTheApplicationsOwn) {
  const HMODULE program = GetModuleHandleW(nullptr);
  AFX_MODULE_STATE state;
  AFX_MANAGE_STATE(&state);
  CWinApp app(L"Tessarine");
  // The fresh module state has no instance or resource handle, so the icon is not found.
  EXPECT_EQ(app.LoadIcon(1), nullptr);  // neither module is known
  app.m_hInstance = program;
  const HICON icon = app.LoadIcon(1);
  ASSERT_NE(icon, nullptr);
  // LoadIconW hands out one shared handle per resource, so the application's icon equals it.
  EXPECT_EQ(icon, LoadIconW(program, MAKEINTRESOURCEW(1)));
  EXPECT_EQ(standin::DescribeIcon(icon)->width, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(app.LoadIcon(2), nullptr);
  app.m_hInstance = nullptr;
  AfxSetResourceHandle(program);
  // With the instance handle cleared, the icon comes from the resource module set by
  // AfxSetResourceHandle.
  EXPECT_EQ(app.LoadIcon(MAKEINTRESOURCEW(1)), icon);
}

TEST(WinAppTest, AWindowsIconsGoThroughItsMessages) {
  CWnd window;
  ASSERT_TRUE(window.Create(nullptr, L"Icons", WS_POPUP, RECT{}, nullptr, 0));
  const HICON big = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  const auto small =
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0));
  // SetIcon returns the icon it replaces, and at first there is none for either size.
  EXPECT_EQ(window.SetIcon(big, TRUE), nullptr);
  EXPECT_EQ(window.SetIcon(small, FALSE), nullptr);
  EXPECT_EQ(window.GetIcon(TRUE), big);
  EXPECT_EQ(window.GetIcon(FALSE), small);
  // Sending WM_GETICON directly also returns the small icon, so SetIcon and GetIcon go through the
  // window's messages.
  EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0)), small);
  EXPECT_EQ(window.SetIcon(nullptr, FALSE), small);
  EXPECT_EQ(window.GetIcon(FALSE), nullptr);
  // The small icon came from LoadImageW without sharing and is owned here. The big one came from
  // LoadIconW, is shared, and is not destroyed.
  EXPECT_TRUE(DestroyIcon(small));
}

}  // namespace
