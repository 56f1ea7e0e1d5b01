// Failures that are not COM errors, raised while the add-in sends a range or says it disconnects
// (the class library or the standard library out of memory, a standard exception): each is handled
// once inside the add-in and none reaches Excel, which calls the add-in as a COM object. An import
// they break tells the application so, as a COM error's does.

#include <afx.h>
#include <excelsim/Workbook.h>
#include <excelsim/Worksheet.h>

#include <functional>
#include <memory>
#include <new>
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
    excelcom::PlanCallFailure(L"", 0);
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
    {"the standard library out of memory", [] { throw std::bad_alloc(); }},
    {"a standard exception", [] { throw std::runtime_error("broken"); }},
};

// The import stops where it was and tells the application that it failed, so that the next
// import is not taken for a further area of it; Excel hears success as always, and the next
// import runs whole.
TEST_F(ImportExceptionsTest, AFailureWhileSendingEndsTheImportWithItsFailureNotice) {
  for (const Raised& raised : kRaised) {
    SCOPED_TRACE(raised.name);
    TearDown();
    SetUp();
    g_failingMessage = WM_COPYDATA;
    g_raise = raised.raise;
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
    EXPECT_TRUE(Of(Arrival::Kind::kEnd).empty());
    ASSERT_EQ(m_arrivals.size(), 2u);
    EXPECT_EQ(m_arrivals[0].kind, Arrival::Kind::kBegin);
    EXPECT_EQ(m_arrivals[1].kind, Arrival::Kind::kFailed);
    m_arrivals.clear();
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
    EXPECT_EQ(Cells().size(), 2u);
    ASSERT_EQ(Of(Arrival::Kind::kEnd).size(), 1u);
    EXPECT_EQ(Of(Arrival::Kind::kEnd)[0].first, IMPORT_END_COMPLETE);
  }
}

struct OutOfMemoryCase {
  const char* name;
  const wchar_t* member;  // the Excel call in which memory runs out
  int callsBefore;        // its calls that succeed first
  size_t cellsSent;
  size_t beginsSent;
};

// Memory runs out in the middle of a two-area import, in a call to Excel: the application hears
// one failure notice after what was sent, whether an area was cut off or had arrived whole, and
// nothing is shown. The next import runs whole.
TEST_F(ImportExceptionsTest, MemoryRunningOutInAnExcelCallEndsTheImportWithItsFailureNotice) {
  const OutOfMemoryCase cases[] = {
      {"in the first area's cells", L"Text", 1, 1, 1},
      // Each area first reads its sheet's page setup.
      {"between the areas", L"PageSetup", 1, 2, 1},
      {"in the second area's cells", L"Value", 2, 2, 2},
  };
  for (const OutOfMemoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:A2,C1"));
    excelcom::PlanCallFailure(c.member, c.callsBefore, excelcom::CallFailure::kOutOfMemory);
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
    EXPECT_EQ(Cells().size(), c.cellsSent);
    EXPECT_EQ(Of(Arrival::Kind::kBegin).size(), c.beginsSent);
    EXPECT_EQ(Of(Arrival::Kind::kEnd).size(), 0u);
    EXPECT_EQ(Of(Arrival::Kind::kFailed).size(), 1u);
    EXPECT_EQ(m_arrivals.back().kind, Arrival::Kind::kFailed);
    EXPECT_TRUE(m_user.MessageTexts().empty());

    m_arrivals.clear();
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
    EXPECT_EQ(Cells().size(), 3u);
    EXPECT_EQ(Of(Arrival::Kind::kFailed).size(), 0u);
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
