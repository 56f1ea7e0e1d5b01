// Failures that are not COM errors, raised while the add-in sends a range or says it disconnects
// (the class library out of memory, a standard exception): each is handled once inside the add-in
// and none reaches Excel, which calls the add-in as a COM object.

#include <afx.h>
#include <excelsim/Workbook.h>
#include <excelsim/Worksheet.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "addin/server/AddinRoadFixture.h"

namespace tessarine::test {
namespace {

// What the session window raises when a message of the kind arrives; nothing when empty.
UINT g_failingMessage = 0;
std::function<void()> g_raise;
WNDPROC g_decoding = nullptr;

LRESULT CALLBACK FailingSessionProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == g_failingMessage && g_raise) {
    g_failingMessage = 0;
    g_raise();
  }
  return CallWindowProcW(g_decoding, hWnd, message, wParam, lParam);
}

class ImportExceptionsTest : public AddinRoadFixture {
 protected:
  void SetUp() override {
    AddinRoadFixture::SetUp();
    auto book = std::make_unique<excelsim::Workbook>();
    book->SetFile(L"C:\\Work", L"Failing.xlsx");
    excelsim::Worksheet& sheet = book->AddSheet(L"Data");
    for (long row = 1; row <= 2; ++row) sheet.SetValue(row, 1, excelsim::CellValue::Number(row));
    OpenSessionWindow();
    excelcom::UserStartsExcel();
    ASSERT_TRUE(excelcom::UserOpensWorkbook(std::move(book)));
    ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:A2"));
    g_decoding = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_session, GWLP_WNDPROC));
    SetWindowLongPtrW(m_session, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FailingSessionProc));
  }
  void TearDown() override {
    g_failingMessage = 0;
    g_raise = nullptr;
    if (m_session != nullptr)
      SetWindowLongPtrW(m_session, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_decoding));
    AddinRoadFixture::TearDown();
  }
};

struct Raised {
  const char* name;
  std::function<void()> raise;
};

const Raised kRaised[] = {
    {"the class library out of memory", [] { AfxThrowMemoryException(); }},
    {"a standard exception", [] { throw std::runtime_error("broken"); }},
};

// The import stops where it was, tells the application success as always, and the next import
// runs whole.
TEST_F(ImportExceptionsTest, AFailureWhileSendingEndsTheImportQuietly) {
  for (const Raised& raised : kRaised) {
    SCOPED_TRACE(raised.name);
    TearDown();
    SetUp();
    g_failingMessage = WM_COPYDATA;
    g_raise = raised.raise;
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
    EXPECT_TRUE(Of(Arrival::Kind::kEnd).empty());
    m_arrivals.clear();
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
    EXPECT_EQ(Cells().size(), 2u);
    ASSERT_EQ(Of(Arrival::Kind::kEnd).size(), 1u);
    EXPECT_EQ(Of(Arrival::Kind::kEnd)[0].first, IMPORT_END_COMPLETE);
  }
}

// Excel unloading the add-in hears of a failure as a failure, with the add-in's own message.
TEST_F(ImportExceptionsTest, AFailureWhileDisconnectingIsShownAndStaysInside) {
  for (const Raised& raised : kRaised) {
    SCOPED_TRACE(raised.name);
    TearDown();
    SetUp();
    g_failingMessage = WM_IMPORT_END;
    g_raise = raised.raise;
    EXPECT_TRUE(excelcom::UserClosesExcel());
    EXPECT_EQ(m_user.MessageTexts(), std::vector<std::wstring>{L"Unknown fatal error in ondisconnect."});
  }
}

}  // namespace
}  // namespace tessarine::test
