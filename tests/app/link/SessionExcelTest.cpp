#include <filesystem>

#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"
#include "tests/app/link/SessionFixture.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kMappingName[] = L"5E7B2A90-1C4D-4b3e-9F86-D2A07C51E8B4";

// Nothing of a session is left: no window, no mapping, the add-in no longer loaded with Excel.
void ExpectNothingLeft() {
  EXPECT_EQ(g_excelSession, nullptr);
  EXPECT_EQ(FindWindowW(nullptr, kSessionWindowCaption), nullptr);
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, kMappingName);
  EXPECT_EQ(mapping, nullptr);
  if (mapping != nullptr) CloseHandle(mapping);
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kAddinRegistrationKey, L"LoadBehavior"), 0);
  EXPECT_EQ(g_cellReady, 1);
}

class SessionExcelTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartCreateSession();
  }
  long WorkbookCount() {
    COleDispatchDriver workbooks;
    xlcall::GetObject(g_excelSession->m_excel, xl::kWorkbooks, workbooks);
    return xlcall::GetLong(workbooks, xl::kCount);
  }
};

TEST_F(SessionExcelTest, ExcelStartsVisibleWithANewWorkbook) {
  ASSERT_EQ(StartExcelSession(g_excelSession, nullptr), 1);
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
  EXPECT_TRUE(xlcall::GetBool(g_excelSession->m_excel, xl::kVisible));
  EXPECT_EQ(WorkbookCount(), 1);
  EXPECT_EQ(g_excelSession->m_excelVersion, 16);
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation prompt: Starting Excel..."));
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation completion bar: close: Starting Excel..."));
}

TEST_F(SessionExcelTest, ExcelNotInstalledIsReportedAndEndsTheSession) {
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Excel.Application\\CLSID");
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Excel.Application"), ERROR_SUCCESS);
  EXPECT_EQ(StartExcelSession(g_excelSession, nullptr), 0);
  EXPECT_TRUE(TranscriptHasLine(
      L"MicroStation message box: [warning] Norvo Tessarine: Tessarine failed to start Excel."));
  EXPECT_TRUE(
      TranscriptHasLine(L"MicroStation message box: 1. Make sure Excel 2000 or higher is installed."));
  EXPECT_TRUE(TranscriptMentions(L"MessageBox: "));  // the class library's own report comes first
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation completion bar: close: Starting Excel..."));
  ExpectNothingLeft();
}

// A workbook that cannot be opened is shown; Excel stays for the user and the session goes on.
TEST_F(SessionExcelTest, ALinkedWorkbookThatCannotBeOpenedLeavesTheSessionRunning) {
  CXlsLinkInfo link;
  link.m_workbookPath = (SimHome() / "nowhere" / "Missing.xlsx").wstring();
  link.m_worksheet = L"Sheet1";
  EXPECT_EQ(StartExcelSession(g_excelSession, &link), 1);
  EXPECT_TRUE(TranscriptMentions(L"MicroStation message box: [information] MicroStation: "));
  ASSERT_NE(g_excelSession, nullptr);
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
  EXPECT_EQ(WorkbookCount(), 0);
}

TEST_F(SessionExcelTest, ALinkedWorkbookOpensAtItsSheet) {
  const fs::path book = SimHome() / "Linked.xlsx";
  fs::copy_file(TestWorkbook("merged-block.xlsx"), book, fs::copy_options::overwrite_existing);
  CXlsLinkInfo link;
  link.m_workbookPath = book.wstring();
  link.m_worksheet = L"Sheet1";
  link.m_range = L"B2:C3";
  ASSERT_EQ(StartExcelSession(g_excelSession, &link), 1);
  EXPECT_FALSE(TranscriptMentions(L"MicroStation message box"));
  COleDispatchDriver sheet;
  xlcall::GetObject(g_excelSession->m_excel, xl::kActiveSheet, sheet);
  EXPECT_EQ(xlcall::GetText(sheet, xl::kName), L"Sheet1");
  link.m_worksheet = L"No such sheet";
  ExitEnvironment();
  StartCreateSession();
  EXPECT_EQ(StartExcelSession(g_excelSession, &link), 1);
  EXPECT_TRUE(TranscriptMentions(L"MicroStation message box: [information] MicroStation: "));
}

// The user closed Excel while the session ran: ending the session must still release everything.
TEST_F(SessionExcelTest, ExitAfterTheUserClosedExcelLeavesNothingBehind) {
  ASSERT_EQ(StartExcelSession(g_excelSession, nullptr), 1);
  ASSERT_TRUE(excelcom::UserClosesExcel());
  EXPECT_EQ(ExitEnvironment(), 1);
  ExpectNothingLeft();
}

// The add-in says it disconnects when Excel closes; the owner tool ends the session from the
// window's own handler, with Excel already gone.
TEST_F(SessionExcelTest, ADisconnectionAfterExcelClosedLeavesNothingBehind) {
  ASSERT_EQ(StartExcelSession(g_excelSession, nullptr), 1);
  ASSERT_TRUE(excelcom::UserClosesExcel());
  m_sender.End(IMPORT_END_DISCONNECT);
  standin::PumpMessages();
  EXPECT_EQ(m_tool.m_ended, 1);
  ExpectNothingLeft();
}

// Excel's version is read as Excel starts: when the connection breaks there, the session ends
// with the error's text, as for any other step that is not guarded.
TEST_F(SessionExcelTest, ABreakWhileReadingExcelsVersionEndsTheSessionWithItsMessage) {
  excelcom::PlanCallFailure(L"Version", 0);
  EXPECT_EQ(StartExcelSession(g_excelSession, nullptr), 0);
  excelcom::PlanCallFailure(L"", 0);
  EXPECT_TRUE(TranscriptHasLine(
      L"MicroStation message box: [information] MicroStation: The object invoked has disconnected from its "
      L"clients."));
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation completion bar: close: Starting Excel..."));
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
  ExpectNothingLeft();
}

}  // namespace
}  // namespace tessarine::test
