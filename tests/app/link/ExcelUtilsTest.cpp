/*
 * Tests for utilities that drive one Excel through globals. StartExcel and GetActiveExcel fill
 * g_xlApp and g_xlVersion. OpenWorkbook, ActivateSheet, AddWorkbook, GetWorkbookAndSheet and
 * OpenAndSelectRange move g_xlWorkbook and g_xlSheet, which later calls act on. Failures reach the
 * user through the transcript, so tests check both the return value and the text shown. Each test
 * copies workbooks into a folder named after itself. TearDown calls ReleaseExcel before closing
 * any running Excel, so no global or Excel carries into the next test.
 */
#include "app/link/ExcelUtils.h"

#include <ATLComTime.h>
#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"
#include "support/TranscriptSearch.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;

// Each test begins without a running Excel and with the utilities released.
class ExcelUtilsTest : public testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    standin::TranscriptClear();
    // A folder per test name keeps the copies of different tests apart under the simulated home.
    m_folder = SimHome() / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    // ReleaseExcel drops the globals' references first; the loop then closes any Excel still
    // running, stopping if a close fails.
    ReleaseExcel();
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    CoUninitialize();
  }
  // A copy of a test workbook under a folder and name of the test's choosing.
  std::wstring Copy(const char* workbook, const std::string& folder, const std::string& fileName) {
    // The target's folders are made first; overwrite_existing lets a test copy to the same name
    // twice.
    fs::path target = m_folder / folder / fileName;
    fs::create_directories(target.parent_path());
    fs::copy_file(TestWorkbook(workbook), target, fs::copy_options::overwrite_existing);
    return target.wstring();
  }
  long WorkbookCount() {
    COleDispatchDriver workbooks;
    // Reads Workbooks.Count through g_xlApp, so it needs an Excel already held.
    xlcall::GetObject(g_xlApp, xl::kWorkbooks, workbooks);
    return xlcall::GetLong(workbooks, xl::kCount);
  }
  fs::path m_folder;
};

TEST_F(ExcelUtilsTest, StartExcelWithTheShowFlagMakesANewExcelVisibleInFront) {
  ASSERT_EQ(StartExcel(TRUE), 1);
  EXPECT_EQ(g_xlVersion, 16);
  EXPECT_TRUE(xlcall::GetBool(g_xlApp, xl::kVisible));
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
  // Hwnd comes back as a long; widening it through LONG_PTR gives the HWND compared with the
  // foreground window.
  long hwnd = xlcall::GetLong(g_xlApp, xl::kHwnd);
  ASSERT_GT(hwnd, 0);
  EXPECT_EQ(GetForegroundWindow(), reinterpret_cast<HWND>(static_cast<LONG_PTR>(hwnd)));
}

TEST_F(ExcelUtilsTest, StartExcelWithoutTheShowFlagLeavesItHidden) {
  ASSERT_EQ(StartExcel(FALSE), 1);
  EXPECT_FALSE(xlcall::GetBool(g_xlApp, xl::kVisible));
  // ReleaseExcel resets the version to 0 and the application dispatch to null.
  ReleaseExcel();
  EXPECT_EQ(g_xlVersion, 0);
  EXPECT_EQ(g_xlApp.m_lpDispatch, nullptr);
}

// Without Excel on the machine nothing starts or attaches, and the user is told the class is unknown.
TEST_F(ExcelUtilsTest, WithoutExcelInstalledNothingStartsAndTheUserIsTold) {
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Excel.Application\\CLSID");
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Excel.Application"), ERROR_SUCCESS);
  // With the class keys gone, StartExcel shows the class error text; attaching and reading the
  // version text fail too, and no Excel is left running.
  EXPECT_EQ(StartExcel(TRUE), 0);
  EXPECT_TRUE(TranscriptMentions(L"Invalid class string"));
  EXPECT_EQ(g_xlApp.m_lpDispatch, nullptr);
  EXPECT_EQ(GetActiveExcel(TRUE, nullptr, 1, FALSE), 0);
  EXPECT_EQ(GetExcelVersionText(), L"");
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
}

// The user closed Excel while the utilities still held it: each call fails with the system's text.
TEST_F(ExcelUtilsTest, AnExcelTheUserClosedFailsTheNextCallWithTheSystemsText) {
  std::wstring path = Copy("merged-block.xlsx", "a", "Book.xlsx");
  // The user starts this Excel and later closes it while the utilities' globals still point at it.
  excelcom::UserStartsExcel();
  ASSERT_EQ(GetActiveExcel(FALSE, nullptr, 1, FALSE), 1);
  ASSERT_TRUE(excelcom::UserClosesExcel());
  // The first call after the close shows the system's text for the disconnected object; the calls
  // after it fail the same way.
  EXPECT_EQ(OpenWorkbook(path.c_str(), 3, FALSE), 0);
  EXPECT_TRUE(TranscriptMentions(L"The object invoked has disconnected from its clients."));
  EXPECT_EQ(ActivateSheet(L"Sheet1"), 0);
  EXPECT_EQ(AddWorkbook(), 0);
  EXPECT_EQ(GetWorkbookAndSheet(), 0);
}

TEST_F(ExcelUtilsTest, GetActiveExcelWithoutARunningExcelFails) {
  EXPECT_EQ(GetActiveExcel(TRUE, nullptr, 1, FALSE), 0);
  EXPECT_EQ(g_xlApp.m_lpDispatch, nullptr);
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
}

TEST_F(ExcelUtilsTest, GetActiveExcelAttachesToTheRunningExcelAndItsActiveSheet) {
  excelcom::UserStartsExcel();
  ASSERT_EQ(GetActiveExcel(FALSE, nullptr, 1, FALSE), 1);
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
  EXPECT_EQ(g_xlVersion, 16);
  EXPECT_EQ(xlcall::GetText(g_xlWorkbook, xl::kName), L"Book1");
  EXPECT_EQ(xlcall::GetText(g_xlSheet, xl::kName), L"Sheet1");
}

TEST_F(ExcelUtilsTest, GetActiveExcelShowsAHiddenExcelWhenAsked) {
  ASSERT_EQ(StartExcel(FALSE), 1);
  // After release, attaching finds the hidden Excel that StartExcel left; FALSE keeps it hidden
  // and TRUE then shows it.
  ReleaseExcel();
  ASSERT_EQ(GetActiveExcel(FALSE, nullptr, 1, FALSE), 1);
  EXPECT_FALSE(xlcall::GetBool(g_xlApp, xl::kVisible));
  ASSERT_EQ(GetActiveExcel(TRUE, nullptr, 1, FALSE), 1);
  EXPECT_TRUE(xlcall::GetBool(g_xlApp, xl::kVisible));
  EXPECT_EQ(g_xlWorkbook.m_lpDispatch, nullptr);  // no workbook open
}

TEST_F(ExcelUtilsTest, GetActiveExcelWithAPathOpensItAndTakesItsActiveSheet) {
  std::wstring path = Copy("sheet-visibility.xlsx", "a", "Sheets.xlsx");
  excelcom::UserStartsExcel();
  // Given a path, the attach opens that workbook and takes its active sheet, here the one named
  // Visible.
  ASSERT_EQ(GetActiveExcel(FALSE, path.c_str(), 3, FALSE), 1);
  EXPECT_EQ(xlcall::GetText(g_xlWorkbook, xl::kFullName), path);
  EXPECT_EQ(xlcall::GetText(g_xlSheet, xl::kName), L"Visible");
}

// A workbook that cannot be opened fails the attach as a whole (it used to report success).
TEST_F(ExcelUtilsTest, GetActiveExcelFailsWhenTheWorkbookCannotBeOpened) {
  excelcom::UserStartsExcel();
  std::wstring missing = (m_folder / "Missing.xlsx").wstring();
  // The open fails inside Excel, so the attach returns 0 with Excel's SCODE in the transcript.
  EXPECT_EQ(GetActiveExcel(FALSE, missing.c_str(), 3, FALSE), 0);
  EXPECT_TRUE(TranscriptMentions(L"OLE Execption caught: SCODE = 800a03ec"));
}

TEST_F(ExcelUtilsTest, OpenWorkbookReusesAWorkbookOpenFromTheSamePath) {
  std::wstring path = Copy("merged-block.xlsx", "a", "Book.xlsx");
  ASSERT_EQ(StartExcel(FALSE), 1);
  ASSERT_EQ(OpenWorkbook(path.c_str(), 3, FALSE), 1);
  std::wstring differentCase = path;
  // The last 9 characters are exactly Book.xlsx; the uppercase path finds the open workbook, whose
  // FullName keeps the first spelling.
  differentCase.replace(differentCase.size() - 9, 9, L"BOOK.XLSX");
  EXPECT_EQ(OpenWorkbook(differentCase.c_str(), 3, FALSE), 1);
  EXPECT_EQ(WorkbookCount(), 1);
  EXPECT_EQ(xlcall::GetText(g_xlWorkbook, xl::kFullName), path);
}

TEST_F(ExcelUtilsTest, OpenWorkbookRefusesASecondWorkbookOfTheSameName) {
  std::wstring first = Copy("merged-block.xlsx", "a", "Book.xlsx");
  // The same file name in another folder, differing only in case, is refused and the first
  // workbook stays the only one.
  std::wstring second = Copy("merged-block.xlsx", "b", "book.xlsx");
  ASSERT_EQ(StartExcel(FALSE), 1);
  ASSERT_EQ(OpenWorkbook(first.c_str(), 3, FALSE), 1);
  EXPECT_EQ(OpenWorkbook(second.c_str(), 3, FALSE), 0);
  EXPECT_TRUE(
      TranscriptMentions(L"A document with the name 'book.xlsx' is already open. You cannot open two "
                         L"documents with the same name, "
                         L"even if the documents are in different folders."));
  EXPECT_EQ(WorkbookCount(), 1);
}

TEST_F(ExcelUtilsTest, OpenWorkbookReportsAFileThatIsNoWorkbook) {
  fs::path bad = m_folder / "Bad.xlsx";
  // A text file with a workbook's extension fails to open, an empty path fails as well, and
  // neither leaves a workbook behind.
  std::ofstream(bad) << "not a workbook";
  ASSERT_EQ(StartExcel(FALSE), 1);
  EXPECT_EQ(OpenWorkbook(bad.wstring().c_str(), 3, FALSE), 0);
  EXPECT_EQ(OpenWorkbook(L"", 3, FALSE), 0);
  EXPECT_EQ(WorkbookCount(), 0);
  EXPECT_TRUE(TranscriptMentions(L"OLE Execption caught"));
}

TEST_F(ExcelUtilsTest, ActivateSheetFindsTheSheetWithoutRegardToCaseAndShowsIt) {
  std::wstring path = Copy("sheet-visibility.xlsx", "a", "Sheets.xlsx");
  ASSERT_EQ(StartExcel(FALSE), 1);
  ASSERT_EQ(OpenWorkbook(path.c_str(), 3, FALSE), 1);
  // An unknown or empty name fails. A lowercase name finds Hidden and makes it the application's
  // active sheet, and its Visible property then reads -1.
  EXPECT_EQ(ActivateSheet(L"nope"), 0);
  EXPECT_EQ(ActivateSheet(L""), 0);
  ASSERT_EQ(ActivateSheet(L"hidden"), 1);
  EXPECT_EQ(xlcall::GetText(g_xlSheet, xl::kName), L"Hidden");
  EXPECT_EQ(xlcall::GetLong(g_xlSheet, xl::kVisible), -1);
  COleDispatchDriver active;
  xlcall::GetObject(g_xlApp, xl::kActiveSheet, active);
  EXPECT_EQ(xlcall::GetText(active, xl::kName), L"Hidden");
}

TEST_F(ExcelUtilsTest, OpenAndSelectRangeSelectsEveryArea) {
  std::wstring path = Copy("sheet-visibility.xlsx", "a", "Sheets.xlsx");
  ASSERT_EQ(StartExcel(FALSE), 1);
  // A comma-separated address selects both areas, and the selection reports them as absolute
  // references.
  ASSERT_EQ(OpenAndSelectRange(path.c_str(), L"Visible", L"B2:C3,E5", 3, FALSE), 1);
  COleDispatchDriver selection;
  xlcall::GetObject(g_xlApp, 147, selection);  // Application.Selection
  EXPECT_EQ(xlcall::GetText(selection, 236), L"$B$2:$C$3,$E$5");
  // An unknown sheet fails and an empty path fails, while an empty sheet name is accepted.
  EXPECT_EQ(OpenAndSelectRange(path.c_str(), L"Nowhere", L"A1", 3, FALSE), 0);
  EXPECT_EQ(OpenAndSelectRange(path.c_str(), L"", L"A1", 3, FALSE), 1);
  EXPECT_EQ(OpenAndSelectRange(L"", L"Visible", L"A1", 3, FALSE), 0);
}

// A workbook already open behind another one is brought forward before its sheet is looked for.
TEST_F(ExcelUtilsTest, OpenAndSelectRangeWorksInAWorkbookAlreadyOpenBehindAnother) {
  std::wstring path = Copy("sheet-visibility.xlsx", "a", "Sheets.xlsx");
  ASSERT_EQ(StartExcel(FALSE), 1);
  ASSERT_EQ(OpenWorkbook(path.c_str(), 3, FALSE), 1);
  // AddWorkbook leaves a new workbook active in front of Sheets.xlsx.
  ASSERT_EQ(AddWorkbook(), 1);
  ASSERT_EQ(OpenAndSelectRange(path.c_str(), L"Visible", L"C4", 3, FALSE), 1);
  COleDispatchDriver active;
  xlcall::GetObject(g_xlApp, xl::kActiveWorkbook, active);
  EXPECT_EQ(xlcall::GetText(active, xl::kFullName), path);
  COleDispatchDriver selection;
  xlcall::GetObject(g_xlApp, 147, selection);
  EXPECT_EQ(xlcall::GetText(selection, 236), L"$C$4");
}

TEST_F(ExcelUtilsTest, GetWorkbookAndSheetNeedsAnExcelAndAddsAWorkbookWhenThereIsNone) {
  // With no Excel held the call fails with its message. Once Excel is started it adds a first
  // workbook with Sheet1, and AddWorkbook then makes Book2 the new g_xlWorkbook.
  EXPECT_EQ(GetWorkbookAndSheet(), 0);
  EXPECT_TRUE(TranscriptMentions(L"Failed to get an instance of Excel!"));
  ASSERT_EQ(StartExcel(FALSE), 1);
  ASSERT_EQ(GetWorkbookAndSheet(), 1);
  EXPECT_EQ(WorkbookCount(), 1);
  EXPECT_EQ(xlcall::GetText(g_xlSheet, xl::kName), L"Sheet1");
  ASSERT_EQ(AddWorkbook(), 1);
  EXPECT_EQ(xlcall::GetText(g_xlWorkbook, xl::kName), L"Book2");
}

TEST_F(ExcelUtilsTest, GetBuiltinPropertyReadsTheLastSaveTime) {
  std::wstring path = Copy("merged-block.xlsx", "a", "Book.xlsx");
  ASSERT_EQ(StartExcel(FALSE), 1);
  ASSERT_EQ(OpenWorkbook(path.c_str(), 3, FALSE), 1);
  VARIANT value;
  // VariantInit before the first read and VariantClear after each read free what the property read
  // put in the variant.
  VariantInit(&value);
  ASSERT_EQ(GetBuiltinProperty(g_xlWorkbook, L"Last Save Time", &value), 1);
  EXPECT_EQ(value.vt, VT_DATE);
  // The file's core properties say 2021-06-15 09:30:12 UTC; Excel gives it in local time.
  const std::time_t saved = 1623749412;
  std::tm local{};
  localtime_r(&saved, &local);
  // The expected date is built from local calendar fields, so the check holds in any time zone.
  const COleDateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec);
  // The tolerance is in days: 1e-6 of a day is about 0.0864 seconds.
  EXPECT_NEAR(value.date, expected.m_dt, 1e-6);
  VariantClear(&value);
  // A new workbook has never been saved: reading the time fails.
  ASSERT_EQ(AddWorkbook(), 1);
  // A workbook never saved has no save time, so the read fails.
  EXPECT_EQ(GetBuiltinProperty(g_xlWorkbook, L"Last Save Time", &value), 0);
  VariantClear(&value);
}

TEST_F(ExcelUtilsTest, GetExcelVersionTextQuitsOnlyAnExcelItStarted) {
  // With no Excel running, the call starts one, reads the version and quits it, leaving 0 running.
  // With the user's Excel running, it reads that one and leaves it open.
  EXPECT_EQ(GetExcelVersionText(), L"16.0");
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
  excelcom::UserStartsExcel();
  EXPECT_EQ(GetExcelVersionText(), L"16.0");
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
}

TEST_F(ExcelUtilsTest, ReportOleErrorShowsTheSystemTextOrTheCode) {
  // A code with system text is shown as that text; 0x800A03EC is shown as its hex SCODE after an
  // excelutils( prefix.
  ReportOleError(E_ACCESSDENIED);
  EXPECT_TRUE(TranscriptMentions(L"Access is denied."));
  ReportOleError(static_cast<SCODE>(0x800A03EC));
  EXPECT_TRUE(TranscriptMentions(L"excelutils("));
  EXPECT_TRUE(TranscriptMentions(L"): OLE Execption caught: SCODE = 800a03ec"));
}

}  // namespace
}  // namespace tessarine::test
