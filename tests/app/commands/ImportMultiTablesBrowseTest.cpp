// "..." of the Import Multiple Ranges dialog: the worksheet box lists the chosen workbook's
// visible worksheets, read through an Excel that runs for this alone or through the user's own.

#include "ImportMultiTablesDialogFixture.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/ExcelUtils.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

#include <excelcom/Excel.h>

namespace tessarine::test {
namespace {

// Adds COM and an installed Excel from excelcom to the dialog fixture, so that Browse can read
// worksheet names through Excel automation.
class ImportMultiTablesBrowseTest : public ImportMultiTablesDialogTest {
 protected:
  void SetUp() override {
    ImportMultiTablesDialogTest::SetUp();
    // The dialog reaches Excel through COM, which needs this thread initialised; CoUninitialize in
    // TearDown closes the pair.
    CoInitialize(nullptr);
    // Without an installed Excel none could be started or found running, and every browse would
    // fail.
    excelcom::InstallExcel();
  }
  void TearDown() override {
    // Releases the application's hold on Excel while COM is still initialised, before any running
    // Excel is closed.
    ReleaseExcel();
    // Each pass closes one running Excel, the user's own included, so none carries into the next
    // test; the loop ends when none runs or a close does not succeed.
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    CoUninitialize();
  }
  // Path of a named test workbook, as the wide string a file dialog answers with.
  static std::wstring Book(const char* name) { return TestWorkbook(name).wstring(); }

  // Reads the worksheet box in its display order, which is the order the tests compare against.
  std::vector<std::wstring> OfferedWorksheets() {
    std::vector<std::wstring> names;
    for (int i = 0; i < m_dialog.m_worksheets.GetCount(); ++i) {
      std::wstring name;
      m_dialog.m_worksheets.GetLBText(i, name);
      names.push_back(name);
    }
    return names;
  }
  // Browses to the workbook; true when the source controls are enabled again afterwards.
  Step BrowseTo(std::vector<std::wstring>& offered, bool& enabledAgain) {
    // Captures offered and enabledAgain by reference, so the caller's variables must outlive Run.
    return [&, this](const standin::Question&) {
      // A range is typed first so that the check below can show that browsing empties it.
      Type(D::IDC_RANGE, L"A1:B2");
      Click(D::IDC_BROWSE);
      // By now Click has returned, so the file dialog raised inside it has already been answered
      // by a later step and the listing is done.
      offered = OfferedWorksheets();
      enabledAgain = true;
      // Starts true and ANDs in all four controls, so any one left disabled makes it false.
      for (int id : {D::IDC_BROWSE, D::IDC_WORKBOOK, D::IDC_RANGE, D::IDC_WORKSHEET})
        enabledAgain = enabledAgain && IsWindowEnabled(Control(id));
      // Listing chooses no worksheet; the user still has to pick one.
      EXPECT_EQ(m_dialog.m_worksheets.GetCurSel(), CB_ERR);
      EXPECT_TRUE(m_dialog.m_range.empty());
      // Cancels the dialog itself, which ends Run.
      return Answer(IDCANCEL);
    };
  }
  // Answers the Open file dialog with OK and the path, as a user choosing that file.
  static Step WorkbookChosen(const std::wstring& path) {
    return [path](const standin::Question& question) {
      EXPECT_EQ(question.kind, standin::QuestionKind::kFileDialog);
      EXPECT_EQ(question.caption, L"Open");
      return Answer(IDOK, path);
    };
  }
};

TEST_F(ImportMultiTablesBrowseTest, WithoutARunningExcelOneIsStartedForTheListingAndQuitAfterIt) {
  const std::wstring book = Book("sheet-visibility.xlsx");
  std::vector<std::wstring> offered;
  bool enabledAgain = false;
  // Steps answer questions in order: the dialog's own opening is the first question (BrowseTo),
  // and the Open dialog raised by its Browse click is the second.
  Run({BrowseTo(offered, enabledAgain), WorkbookChosen(book)});
  EXPECT_TRUE(AllStepsTaken());
  // Excel's Visible is xlSheetVisible (-1), xlSheetHidden (0) or xlSheetVeryHidden (2); a sheet is
  // offered when it is not 0.
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"VeryHidden", L"Visible"}));
  // Shows an Excel was started for the listing, since none was running before.
  EXPECT_TRUE(TranscriptHasLine(L"Excel: Excel starts for automation"));
  EXPECT_TRUE(enabledAgain);
  EXPECT_EQ(m_dialog.m_workbookPath, book);
  // No Excel left running shows the started one was quit, and the null g_xlApp that the
  // application dropped its reference.
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
  EXPECT_EQ(g_xlApp.m_lpDispatch, nullptr);
}

TEST_F(ImportMultiTablesBrowseTest, TheUsersRunningExcelIsShownAndKeepsTheWorkbookOpen) {
  // An Excel the user started is running before browsing, so the listing should use it rather than
  // start another.
  excelcom::UserStartsExcel();
  const std::wstring book = Book("seven-sheets.xlsx");
  std::vector<std::wstring> offered;
  bool enabledAgain = false;
  Run({BrowseTo(offered, enabledAgain), WorkbookChosen(book)});
  EXPECT_TRUE(AllStepsTaken());
  // Every sheet of the workbook, sorted by the box.
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"Hires by Function", L"Hires by Industry",
                                                L"Hires by Location", L"Job Source", L"Profile of Class",
                                                L"Top Five Industries", L"Top Six Functions"}));
  EXPECT_TRUE(enabledAgain);
  EXPECT_FALSE(TranscriptHasLine(L"Excel: Excel starts for automation"));
  ASSERT_EQ(excelcom::RunningExcelCount(), 1u);
  // Attaching to the running Excel must succeed before g_xlApp and g_xlWorkbook can be read below.
  ASSERT_EQ(GetActiveExcel(FALSE, nullptr, 1, FALSE), 1);
  // The user's Excel is left visible with the chosen workbook still open in it.
  EXPECT_TRUE(xlcall::GetBool(g_xlApp, xl::kVisible));
  EXPECT_EQ(xlcall::GetText(g_xlWorkbook, xl::kFullName), book);
}

TEST_F(ImportMultiTablesBrowseTest, ACancelledBrowseChangesNothingAndAWorkbookExcelCannotOpenOffersNoSheet) {
  // Workbook() writes plain text, so the file exists but Excel cannot open it as a workbook.
  const std::wstring notAWorkbook = Workbook("not-a-workbook.xlsx");
  // Starts non-empty so that an empty result proves the browse cleared it.
  std::vector<std::wstring> offered{L"untouched"};
  bool enabledAgain = false;
  Run({[&, this](const standin::Question& question) {
         Type(D::IDC_WORKBOOK, L"typed.xlsx");
         Type(D::IDC_RANGE, L"A1");
         // This first click is answered by the second step, which cancels the file dialog.
         Click(D::IDC_BROWSE);                     // cancelled
         EXPECT_EQ(m_dialog.m_workbookPath, L"");  // not taken from the controls either
         EXPECT_TRUE(IsWindowEnabled(Control(D::IDC_WORKSHEET)));
         std::wstring range;
         CWnd::FromHandle(Control(D::IDC_RANGE))->GetWindowText(range);
         EXPECT_EQ(range, L"A1");
         // Runs BrowseTo's body for a second click, which the third step (the unreadable file) and
         // the fourth (Excel's message) answer.
         return BrowseTo(offered, enabledAgain)(question);
       },
       [](const standin::Question& question) {
         EXPECT_EQ(question.kind, standin::QuestionKind::kFileDialog);
         return Answer(IDCANCEL);
       },
       WorkbookChosen(notAWorkbook),
       [](const standin::Question& question) {
         // Excel's own complaint, shown by the Excel utilities.
         EXPECT_EQ(question.kind, standin::QuestionKind::kMessageBox);
         // Taking defaultId closes the box as Enter would.
         return Answer(question.defaultId);
       }});
  EXPECT_TRUE(AllStepsTaken());
  // The worksheet box ends empty even though no sheet could be read.
  EXPECT_TRUE(offered.empty());
  EXPECT_TRUE(enabledAgain);
  // The chosen path is kept although Excel could not open it.
  EXPECT_EQ(m_dialog.m_workbookPath, notAWorkbook);
  // The Excel started for the failed open is quit as well.
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
}

TEST_F(ImportMultiTablesBrowseTest, ARunningExcelThatCannotOpenTheWorkbookStaysAloneAndRunning) {
  excelcom::UserStartsExcel();
  std::vector<std::wstring> offered{L"untouched"};
  bool enabledAgain = false;
  Run({BrowseTo(offered, enabledAgain), WorkbookChosen(Workbook("not-a-workbook.xlsx")),
       [](const standin::Question& question) {
         EXPECT_EQ(question.kind, standin::QuestionKind::kMessageBox);
         return Answer(question.defaultId);
       }});
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_TRUE(offered.empty());
  EXPECT_TRUE(enabledAgain);
  // No second Excel was started for the workbook, and the user's own was not quit.
  EXPECT_FALSE(TranscriptHasLine(L"Excel: Excel starts for automation"));
  // Exactly one Excel still runs: the user's.
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
}

}  // namespace
}  // namespace tessarine::test
