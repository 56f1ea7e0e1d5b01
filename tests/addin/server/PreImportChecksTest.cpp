// The checks Finish and Range Import run before importing: the save question for a workbook
// without a lasting file, and the ProjectWise component's document check with each answer it gives.

#include <excelsim/Workbook.h>
#include <excelsim/Worksheet.h>

#include <afxwin.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "addin/server/AddinRoadFixture.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;

// Shared by every save question; the tests match it as a prefix with rfind(..., 0), which only
// looks at position 0.
constexpr wchar_t kSaveQuestionStart[] = L"Do you want to save the changes you made to '";

class PreImportChecksTest : public AddinRoadFixture {
 protected:
  // Collects the transcript lines written by the ProjectWise component and drops their
  // 13-character "ProjectWise: " prefix, so callers compare only what follows it.
  std::vector<std::wstring> ProjectWiseLog() const {
    std::vector<std::wstring> log;
    for (const std::wstring& line : standin::TranscriptLines())
      if (line.rfind(L"ProjectWise: ", 0) == 0) log.push_back(line.substr(13));
    return log;
  }
  // One begin arrives for each table the import starts, so this counts the imports that went
  // ahead.
  size_t Begins() const { return Of(Arrival::Kind::kBegin).size(); }

  // The ProjectWise component set up by its own setup, with a document on the server.
  void InstallProjectWise() {
    // The library path is given as a narrow string and is widened one character at a time.
    const std::string library = TEST_PROJECTWISE_PATH;
    const HMODULE component = LoadLibraryW(std::wstring(library.begin(), library.end()).c_str());
    ASSERT_NE(component, nullptr);
    using Entry = HRESULT (*)();
    using AnyFunction = void (*)();
    // GetProcAddress returns a generic function pointer, so it is cast first to a plain void
    // function type and then to the entry's signature.
    auto registerServer = reinterpret_cast<Entry>(
        reinterpret_cast<AnyFunction>(GetProcAddress(component, "DllRegisterServer")));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_EQ(registerServer(), S_OK);
    // The library can be freed straight after registering, because the registration stays in the
    // registry.
    FreeLibrary(component);
    const fs::path server = SimHome() / "ProjectWise" / "Projects";
    fs::create_directories(server);
    fs::copy_file(TestWorkbook("merged-block.xlsx"), server / "Quantities.xlsx",
                  fs::copy_options::overwrite_existing);
    // The "offline" marker is removed so that a case starts with a working datasource unless it
    // creates the marker itself.
    fs::remove(SimHome() / "ProjectWise" / "offline");
  }
  // The component's class and ProgID keys and both folders are removed after the base teardown, so
  // the loops that call TearDown and SetUp start each case without the component. Removing keys or
  // folders that are not there does nothing.
  void TearDown() override {
    AddinRoadFixture::TearDown();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\CLSID\\{9F4B7E06-2D85-4A1C-8B3F-E07C62A95D14}");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\TessarinePW.Connect");
    fs::remove_all(SimHome() / "ProjectWise");
    fs::remove_all(SimHome() / "ProjectWise-working");
  }
  // Opens the server's document as the component opens it: its working copy.
  void OpenDocument() {
    const fs::path working = SimHome() / "ProjectWise-working";
    fs::create_directories(working);
    fs::copy_file(SimHome() / "ProjectWise" / "Projects" / "Quantities.xlsx", working / "Quantities.xlsx",
                  fs::copy_options::overwrite_existing);
    std::ofstream(working / "Quantities.xlsx.pwdoc") << "pw:Projects\\*Quantities.xlsx";
    StartExcelWith((working / "Quantities.xlsx").wstring());
  }
};

// Book1 has no file. Yes to the save question leads to the Save As dialog, which is answered with
// a path, and the import goes on either way.
TEST_F(PreImportChecksTest, ANewWorkbookIsOfferedSavingAndImportedEitherWay) {
  OpenSessionWindow();
  excelcom::UserStartsExcel();  // with its new workbook, Book1
  // Typing a value makes Book1 a changed workbook.
  ASSERT_TRUE(excelcom::UserTypes(L"A1", L"5"));
  const fs::path saved = SimHome() / "Saved.xlsx";
  int saveAsAsked = 0;
  m_user.answer = [&](const standin::Question& question) {
    if (question.kind == standin::QuestionKind::kFileDialog) {
      ++saveAsAsked;
      return standin::Answer{IDOK, saved.wstring()};
    }
    return standin::Answer{IDYES, L""};
  };
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  auto boxes = m_user.MessageTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            std::wstring(kSaveQuestionStart) +
                L"Book1'? If you don't save this workbook, the edit table and update table functions will "
                L"not work later.");
  EXPECT_EQ(saveAsAsked, 1);
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(Begins(), 1u);
  // Saved now, it is not asked about again.
  m_user.questions.clear();
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  EXPECT_TRUE(m_user.MessageTexts().empty());
  EXPECT_EQ(Begins(), 2u);
}

// The save question is still asked, and the import begins once.
TEST_F(PreImportChecksTest, NoToTheSaveQuestionImportsTheUnsavedWorkbook) {
  OpenSessionWindow();
  excelcom::UserStartsExcel();
  ASSERT_TRUE(excelcom::UserTypes(L"A1", L"5"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  ASSERT_EQ(m_user.MessageTexts().size(), 1u);
  EXPECT_EQ(m_user.MessageTexts()[0].rfind(kSaveQuestionStart, 0), 0u);
  EXPECT_EQ(Begins(), 1u);
}

// A file named .TMP counts as a workbook without a lasting file. Yes saves it where it is, so the
// file exists in its folder and no file dialog is shown.
TEST_F(PreImportChecksTest, ATmpWorkbookIsSavedWhereItIs) {
  auto book = std::make_unique<excelsim::Workbook>();
  const fs::path folder = SimHome() / "Temp";
  fs::create_directories(folder);
  book->SetFile(folder.wstring(), L"Report.TMP");
  book->AddSheet(L"Sheet1").SetValue(1, 1, excelsim::CellValue::Number(1));
  OpenSessionWindow();
  excelcom::UserStartsExcel();
  ASSERT_TRUE(excelcom::UserOpensWorkbook(std::move(book)));
  m_user.answer = [](const standin::Question&) { return standin::Answer{IDYES, L""}; };
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  ASSERT_EQ(m_user.MessageTexts().size(), 1u);
  EXPECT_EQ(m_user.MessageTexts()[0].rfind(std::wstring(kSaveQuestionStart) + L"Report.TMP'?", 0), 0u);
  EXPECT_TRUE(fs::exists(folder / "Report.TMP"));
  EXPECT_EQ(std::count_if(m_user.questions.begin(), m_user.questions.end(),
                          [](const auto& q) { return q.kind == standin::QuestionKind::kFileDialog; }),
            0);
}

TEST_F(PreImportChecksTest, WithoutTheComponentTheCheckLetsTheImportGoOn) {
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:B2"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  EXPECT_EQ(Begins(), 1u);
  // Its class registered, but its COM add-in not loaded in Excel: the same.
  InstallProjectWise();
  // With the Excel add-in key gone, the check must not call the component at all, so the log stays
  // empty.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\Excel\\Addins\\TessarinePW.Connect");
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  EXPECT_EQ(Begins(), 2u);
  EXPECT_TRUE(ProjectWiseLog().empty());
}

// Each case gives a button to press, the action line and the hand-over line the component's log
// must then contain, and the import must begin once whichever button is pressed.
TEST_F(PreImportChecksTest, EachChoiceForAProjectWiseDocumentActsAndImports) {
  struct Case {
    int button;  // pressed in "Tessarine for ProjectWise"
    const wchar_t* action;
    const wchar_t* handedOver;
  };
  const Case cases[] = {
      {IDOK, L"action 1010 on pw:Projects\\*Quantities.xlsx", L"hand-over pw:Projects\\*Quantities.xlsx?"},
      {238, L"action 1010 on pw:Projects\\*Quantities.xlsx", L"hand-over pw:Projects\\*Quantities.xlsx"},
      {239, L"action 1013 on pw:Projects\\*Quantities.xlsx", L"hand-over pw:Projects\\*Quantities.xlsx?"},
      {IDCANCEL, L"action 1013 on pw:Projects\\*Quantities.xlsx", L"hand-over pw:Projects\\*Quantities.xlsx"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.button);
    // The fixture is reset by hand, so each case starts with fresh registry entries, folders and
    // arrivals.
    TearDown();
    SetUp();
    InstallProjectWise();
    OpenDocument();
    std::wstring shown;
    m_user.answer = [&](const standin::Question& question) {
      if (question.kind == standin::QuestionKind::kDialog &&
          question.caption == L"Tessarine for ProjectWise") {
        // Reads control 219 of the foreground dialog, which is expected to name the document by
        // its file name.
        CWnd* dialog = CWnd::FromHandle(GetForegroundWindow());
        if (dialog != nullptr) dialog->GetDlgItemText(219, shown);
        return standin::Answer{test.button, L""};
      }
      return standin::Answer{question.defaultId, L""};
    };
    ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:B2"));
    EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
    EXPECT_EQ(shown, L"Document: Quantities.xlsx");
    const auto log = ProjectWiseLog();
    EXPECT_NE(std::find(log.begin(), log.end(), test.action), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), test.handedOver), log.end());
    EXPECT_EQ(Begins(), 1u);
  }
}

// loggedOut removes the whole ProjectWise folder that the install created, and offline adds the
// marker file. A null question means no message box, and begins is 1 only where the user agreed.
TEST_F(PreImportChecksTest, AWorkbookTheDatasourceDoesNotKnowImportsOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* name;
    bool loggedOut;
    bool offline;
    int answer;
    const wchar_t* question;  // null: none asked
    size_t begins;
  };
  const std::wstring path = TestWorkbook("merged-block.xlsx").wstring();
  const Case cases[] = {
      {"not on the datasource, Yes", false, false, IDYES,
       L"Cannot find merged-block.xlsx on the active ProjectWise datasource. Are you "
       L"sure you "
       L"want to use the local path of the workbook for the imported table?",
       1},
      {"not on the datasource, No", false, false, IDNO, L"Cannot find", 0},
      {"not logged in, Yes", true, false, IDYES,
       L"You are not logged in to a ProjectWise datasource. Are you sure you want to use the local path of "
       L"the "
       L"workbook for the imported table?",
       1},
      {"not logged in, No", true, false, IDNO, L"You are not logged in", 0},
      {"a status not understood", false, true, IDYES, nullptr, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TearDown();
    SetUp();
    InstallProjectWise();
    if (test.loggedOut) fs::remove_all(SimHome() / "ProjectWise");
    if (test.offline) std::ofstream(SimHome() / "ProjectWise" / "offline") << "";
    StartExcelWith(path);
    m_user.answer = [&](const standin::Question&) { return standin::Answer{test.answer, L""}; };
    ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:B2"));
    EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
    const auto boxes = m_user.MessageTexts();
    if (test.question == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      // A prefix compare, so the No cases need only the opening words of their question.
      EXPECT_EQ(boxes[0].rfind(test.question, 0), 0u) << boxes[0];
    }
    EXPECT_EQ(Begins(), test.begins);
    const auto log = ProjectWiseLog();
    // The log line may carry the path as given or as std::filesystem writes it. Either form
    // counts, and a hand-over must happen exactly when the import began.
    const bool handedOver = std::any_of(log.begin(), log.end(), [&](const std::wstring& line) {
      return line == L"hand-over " + path || line == L"hand-over " + fs::path(path).wstring();
    });
    EXPECT_EQ(handedOver, test.begins == 1);
  }
}

}  // namespace
}  // namespace tessarine::test
