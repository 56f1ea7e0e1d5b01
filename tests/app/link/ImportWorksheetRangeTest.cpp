// The import of one stored range in a running session, up to the add-in's call: the checks of the
// workbook, sheet and range, the add-in looked up in Excel, and a failed import that is not taken
// as a table. Whole transfers through the real add-in are run by the scenarios.

#include <filesystem>

#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/UpdateFlows.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"
#include "tests/app/link/SessionFixture.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;

class ImportWorksheetRangeTest : public StoredWorkbookTest {
 protected:
  // The session with Excel started and a new workbook in it, as the multi-table tool starts it;
  // the tests' add-in answers under the add-in's name when `withAddin` is set.
  void StartSession(bool withAddin) {
    if (withAddin) RegisterTestAddIn(kTessarineAddinProgId, 3, AddInPath());
    StartCreateSession();
    ASSERT_EQ(StartExcelSession(g_excelSession, nullptr), 1);
    standin::TranscriptClear();
  }

  long WorkbookCount() {
    COleDispatchDriver workbooks;
    xlcall::GetObject(g_excelSession->m_excel, xl::kWorkbooks, workbooks);
    return xlcall::GetLong(workbooks, xl::kCount);
  }

  CXlsLinkInfo Link(const std::wstring& sheet, const std::wstring& range) {
    CXlsLinkInfo link;
    link.m_workbookPath = m_book.wstring();
    link.m_worksheet = sheet;
    link.m_range = range;
    return link;
  }
};

TEST_F(ImportWorksheetRangeTest, AMissingWorkbookIsNamedAndNothingIsOpened) {
  StartSession(true);
  CXlsLinkInfo link = Link(L"Sheet1", L"A1:B2");
  link.m_workbookPath = (SimHome() / "Gone.xlsx").wstring();
  EXPECT_EQ(ImportWorksheetRange(g_excelSession->m_excel, link, true, true), 0);
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation message: Cannot find " + link.m_workbookPath + L"."));
  EXPECT_EQ(WorkbookCount(), 1);
  EXPECT_FALSE(TranscriptMentions(L"TestAddIn: ImportWorksheet"));
}

// A sheet or range that is not there ends the row before the import. The workbook goes when the
// row would have closed it, and stays for the next row of the same workbook otherwise.
TEST_F(ImportWorksheetRangeTest, AMissingSheetOrRangeEndsTheRowBeforeTheImport) {
  StartSession(true);
  const std::wstring path = m_book.wstring();
  struct Case {
    const wchar_t* sheet;
    const wchar_t* range;
    bool close;
    std::wstring error;
    long workbooksAfter;
  } cases[] = {
      {L"Nope", L"A1:B2", true, L"Unable to update. Cannot find " + path + L"[Nope].", 1},
      {L"Nope", L"A1:B2", false, L"Unable to update. Cannot find " + path + L"[Nope].", 2},
      {L"Sheet1", L"NotARange", true, L"Unable to update " + path + L"[Sheet1]: NotARange.", 1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.error);
    standin::TranscriptClear();
    CXlsLinkInfo link = Link(each.sheet, each.range);
    EXPECT_EQ(ImportWorksheetRange(g_excelSession->m_excel, link, true, each.close), 0);
    EXPECT_TRUE(TranscriptMentions(L"MicroStation error: " + each.error));
    EXPECT_FALSE(TranscriptMentions(L"TestAddIn: ImportWorksheet"));
    EXPECT_EQ(WorkbookCount(), each.workbooksAfter);
    if (each.workbooksAfter == 2) {
      COleDispatchDriver workbook;
      xlcall::GetObject(g_excelSession->m_excel, xl::kActiveWorkbook, workbook);
      xlcall::Call(workbook, xl::kClose);
    }
  }
}

// Excel that does not list the add-in, and Excel that lists it without its object.
TEST_F(ImportWorksheetRangeTest, AnAddinThatExcelLacksIsNamed) {
  StartCreateSession();
  RegDeleteKeyW(HKEY_CURRENT_USER, kAddinRegistrationKey);
  ASSERT_EQ(StartExcelSession(g_excelSession, nullptr), 1);
  CXlsLinkInfo link = Link(L"Sheet1", L"A1:B2");
  EXPECT_EQ(ImportWorksheetRange(g_excelSession->m_excel, link, true, true), 0);
  EXPECT_TRUE(TranscriptMentions(L"Cannot find Tessarine addin for MicroStation in Excel."));
  EXPECT_FALSE(TranscriptMentions(L"MicroStation CE"));
}

TEST_F(ImportWorksheetRangeTest, AnAddinWithoutItsObjectIsNamed) {
  StartSession(false);
  CXlsLinkInfo link = Link(L"Sheet1", L"A1:B2");
  EXPECT_EQ(ImportWorksheetRange(g_excelSession->m_excel, link, true, true), 0);
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation message: Cannot initialize TessarineMSCE object in Excel. " +
                                m_book.wstring() + L"[Sheet1]."));
}

// The add-in is called with the range selected, but no end of a whole transfer arrives: the row
// is refused, its workbook stays open, and the session's tables are as before.
TEST_F(ImportWorksheetRangeTest, AnImportWithoutItsEndIsRefused) {
  StartSession(true);
  for (const wchar_t* range : {L"A1:B2", L""}) {
    SCOPED_TRACE(range);
    standin::TranscriptClear();
    CXlsLinkInfo link = Link(L"Sheet1", range);
    EXPECT_EQ(ImportWorksheetRange(g_excelSession->m_excel, link, true, true), 0);
    EXPECT_TRUE(TranscriptHasLine(std::wstring(L"TestAddIn: ImportWorksheet ") + (*range ? L"1" : L"0")));
    EXPECT_TRUE(TranscriptHasLine(L"MicroStation error: Cannot import " + m_book.wstring() +
                                  L"[Sheet1]. Unknown Error."));
    EXPECT_TRUE(TranscriptMentions(L"MicroStation message: Reading " + m_book.wstring() + L"[Sheet1]" +
                                   (*range ? L":" : L"") + range + L"..."));
    EXPECT_FALSE(g_excelSession->HasImportedTable());
    EXPECT_EQ(g_excelSession->m_pTargetTable, &g_tableModel);
  }
  EXPECT_EQ(WorkbookCount(), 2);
}

}  // namespace
}  // namespace tessarine::test
