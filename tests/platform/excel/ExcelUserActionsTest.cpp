#include <ATLComTime.h>
#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <standin/Clock.h>
#include <standin/Transcript.h>
#include <standin/UserDriver.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/excel/DispatchHelpers.h"
#include "platform/excel/DispatchIds.h"
#include "platform/excel/XlsxFixture.h"
#include "support/FreshSimHome.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestWorkbooks.h"
#include "support/TranscriptSearch.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;

class ExcelUserActionsTest : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    standin::TranscriptClear();
    excelcom::UserStartsExcel();
  }
  void TearDown() override {
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    CoUninitialize();
  }
  // A test workbook copied under the test's own folder.
  std::wstring CopyOfWorkbook(const std::string& folder) {
    fs::path target =
        SimHome() / testing::UnitTest::GetInstance()->current_test_info()->name() / folder / "Book.xlsx";
    fs::create_directories(target.parent_path());
    fs::copy_file(TestWorkbook("merged-block.xlsx"), target, fs::copy_options::overwrite_existing);
    return target.wstring();
  }
  std::wstring ActiveSheetText(const wchar_t* address) {
    Obj app = RunningExcel();
    return Get(Obj(Get(Obj(Get(app, kActiveSheet)), kRange, {Var(address)})), kText).Text();
  }
};

TEST_F(ExcelUserActionsTest, TheUserActivatesOnlyASheetThatIsShown) {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", L"Sheets.xlsx");
  book->AddSheet(L"One");
  book->AddSheet(L"Two");
  book->AddSheet(L"Kept").SetVisible(0);
  ASSERT_TRUE(excelcom::UserOpensWorkbook(std::move(book)));
  Obj app = RunningExcel();
  EXPECT_TRUE(excelcom::UserActivatesSheet(L"two"));
  EXPECT_EQ(Get(Obj(Get(app, kActiveSheet)), kName).Text(), L"Two");
  EXPECT_FALSE(excelcom::UserActivatesSheet(L"Kept"));
  EXPECT_FALSE(excelcom::UserActivatesSheet(L"Nowhere"));
  EXPECT_EQ(Get(Obj(Get(app, kActiveSheet)), kName).Text(), L"Two");
}

// Excel refuses a second workbook of the same name from another folder, with its own message;
// the same file opened again is the workbook already open.
// Calculation is automatic: what the user types, or a macro puts, reaches every formula that
// reads it, also through another formula that comes earlier on the sheet.
TEST_F(ExcelUserActionsTest, AChangedValueIsCalculatedIntoTheFormulasThatReadIt) {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", L"Totals.xlsx");
  excelsim::Worksheet& sheet = book->AddSheet(L"Sheet1");
  sheet.SetValue(1, 1, excelsim::CellValue::Number(2));
  sheet.SetValue(2, 1, excelsim::CellValue::Number(3));
  sheet.SetFormula(3, 1, L"SUM(A1:A2)", excelsim::CellValue::Number(5));
  sheet.SetFormula(1, 2, L"A3*2", excelsim::CellValue::Number(10));
  sheet.SetFormula(1, 3, L"VLOOKUP(A1,A1:A2,1)", excelsim::CellValue::Text(L"as saved"));
  ASSERT_TRUE(excelcom::UserOpensWorkbook(std::move(book)));

  struct Step {
    const wchar_t* address;
    const wchar_t* typed;  // null: put through Range.Value
    double put;
    const wchar_t *a3, *b1;
  } steps[] = {
      {L"A1", L"7", 0, L"10", L"20"},
      {L"A2", nullptr, 4.5, L"11.5", L"23"},
      {L"A3", L"x", 0, L"x", L"#VALUE!"},  // the value replaces the formula
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.address);
    if (step.typed != nullptr) {
      ASSERT_TRUE(excelcom::UserTypes(step.address, step.typed));
    } else {
      Obj app = RunningExcel();
      ASSERT_EQ(
          Put(Obj(Get(Obj(Get(app, kActiveSheet)), kRange, {Var(step.address)})), kValue, Var(step.put)),
          S_OK);
    }
    EXPECT_EQ(ActiveSheetText(L"A3"), step.a3);
    EXPECT_EQ(ActiveSheetText(L"B1"), step.b1);
    // A function this Excel cannot compute keeps the result it was saved with.
    EXPECT_EQ(ActiveSheetText(L"C1"), L"as saved");
  }
}

// Saving writes the present into the file's core properties, and Excel gives it back as the
// workbook's "Last Save Time", also after the file is opened again.
TEST_F(ExcelUserActionsTest, SavingRecordsThePresentAsTheLastSaveTimeAndTheFileKeepsIt) {
  constexpr DISPID kBuiltinDocumentProperties = 1176, kDefault = 0;
  const auto lastSaveTime = [] {
    Obj workbook(Get(RunningExcel(), kActiveWorkbook));
    Obj property(Get(Obj(Get(workbook, kBuiltinDocumentProperties)), kDefault, {Var(L"Last Save Time")}));
    Var value = Get(property, kDefault);
    return value.v.vt == VT_DATE ? value.v.date : 0.0;
  };
  // Excel gives the time in the machine's zone.
  const auto localTime = [](std::time_t utc) {
    std::tm local{};
    localtime_r(&utc, &local);
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec)
        .m_dt;
  };
  constexpr std::int64_t kNoon = 1700049600;  // 2023-11-15 12:00:00 UTC
  const double expected = localTime(kNoon);
  standin::SetPresentTime(kNoon);
  const std::wstring path = CopyOfWorkbook("saved");
  ASSERT_TRUE(excelcom::UserOpensWorkbook(path));
  EXPECT_NEAR(lastSaveTime(), localTime(1623749412), 1e-6);  // 2021-06-15 09:30:12 UTC, as the copy says
  ASSERT_TRUE(excelcom::UserTypes(L"A1", L"changed"));
  ASSERT_TRUE(excelcom::UserSavesWorkbook());
  EXPECT_NEAR(lastSaveTime(), expected, 1e-6);
  ASSERT_TRUE(excelcom::UserClosesExcel());
  excelcom::UserStartsExcel();
  ASSERT_TRUE(excelcom::UserOpensWorkbook(path));
  EXPECT_NEAR(lastSaveTime(), expected, 1e-6);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A workbook whose file cannot be written back whole (a part of it no longer reads to its end, as
// on a damaged disk) is not saved: Excel says so when the user saves and when the user answers Yes
// on closing, the workbook stays open with its change, and the file stays as it was.
TEST_F(ExcelUserActionsTest, AWorkbookWhoseFileCannotBeWrittenBackWholeIsNotSaved) {
  excelsim::test::Parts parts =
      excelsim::test::OneSheetPackage(R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)");
  parts["docProps/app.xml"] = "<Properties><Application>Excel</Application></Properties>";
  const fs::path file = excelsim::test::WritePackage("Damaged.xlsx", parts);
  ASSERT_TRUE(excelsim::test::DamageCheckSum(file, "docProps/app.xml"));
  const std::string bytes = FileBytes(file);

  ASSERT_TRUE(excelcom::UserOpensWorkbook(file.wstring()));
  ASSERT_TRUE(excelcom::UserTypes(L"A1", L"2"));
  const std::wstring notSaved =
      L"Document not saved. The document may be open, or an error may have been encountered when saving.";
  {
    MessageBoxRecorder ok(IDOK);
    EXPECT_FALSE(excelcom::UserSavesWorkbook());
    EXPECT_EQ(ok.Texts(), std::vector<std::wstring>{notSaved});
  }
  {
    MessageBoxRecorder yes(IDYES);
    EXPECT_FALSE(excelcom::UserClosesExcel());
    EXPECT_EQ(yes.Texts(),
              (std::vector<std::wstring>{L"Want to save your changes to 'Damaged.xlsx'?", notSaved}));
  }
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
  EXPECT_EQ(ActiveSheetText(L"A1"), L"2");
  EXPECT_EQ(FileBytes(file), bytes);
  MessageBoxRecorder discard(IDNO);
  EXPECT_TRUE(excelcom::UserClosesExcel());
}

TEST_F(ExcelUserActionsTest, TheUserCannotOpenTwoWorkbooksOfOneName) {
  std::wstring first = CopyOfWorkbook("a");
  std::wstring second = CopyOfWorkbook("b");
  ASSERT_TRUE(excelcom::UserOpensWorkbook(first));
  EXPECT_TRUE(excelcom::UserOpensWorkbook(first));
  MessageBoxRecorder ok(IDOK);
  EXPECT_FALSE(excelcom::UserOpensWorkbook(second));
  ASSERT_EQ(ok.Texts().size(), 1u);
  EXPECT_EQ(ok.Texts()[0].rfind(L"A document with the name 'Book.xlsx' is already open.", 0), 0u);
  Obj app = RunningExcel();
  EXPECT_EQ(Get(Obj(Get(app, kActiveWorkbook)), 289).Text(), first);  // FullName
}

// Closing Excel with a changed workbook asks whether to save it: Yes saves and quits, No quits
// without saving, Cancel keeps Excel and the change.
TEST_F(ExcelUserActionsTest, ClosingExcelAsksToSaveAChangedWorkbook) {
  struct Case {
    int answer;
    bool quits;
    const wchar_t* textAfter;
  };
  for (Case c : {Case{IDYES, true, L"typed"}, Case{IDNO, true, L""}, Case{IDCANCEL, false, L"typed"}}) {
    if (excelcom::RunningExcelCount() == 0) excelcom::UserStartsExcel();
    std::wstring path = CopyOfWorkbook(std::to_string(c.answer));
    ASSERT_TRUE(excelcom::UserOpensWorkbook(path));
    ASSERT_TRUE(excelcom::UserTypes(L"Z50", L"typed"));
    {
      MessageBoxRecorder answer(c.answer);
      EXPECT_EQ(excelcom::UserClosesExcel(), c.quits) << c.answer;
      EXPECT_EQ(answer.Texts(), std::vector<std::wstring>{L"Want to save your changes to 'Book.xlsx'?"});
    }
    EXPECT_EQ(excelcom::RunningExcelCount(), c.quits ? 0u : 1u) << c.answer;
    if (c.quits) {
      excelcom::UserStartsExcel();
      ASSERT_TRUE(excelcom::UserOpensWorkbook(path));
    }
    EXPECT_EQ(ActiveSheetText(L"Z50"), c.textAfter) << c.answer;
    MessageBoxRecorder discard(IDNO);
    EXPECT_TRUE(excelcom::UserClosesExcel());
  }
  EXPECT_TRUE(TranscriptHasLine(L"Excel: Excel quits"));
}

}  // namespace
}  // namespace tessarine::test
