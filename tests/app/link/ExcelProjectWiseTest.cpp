#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>
#include <standin/UserDriver.h>

#include <filesystem>

#include "app/link/ExcelAutomation.h"
#include "app/link/ProjectWiseComponent.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;

struct TestSessionWindow {
  COleDispatchDriver m_excel;
  int m_excelVersion = 0;
};

// The ProjectWise component installed as its setup would: its class, its COM add-in, and a
// document on the server.
class ExcelProjectWiseTest : public testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    RegisterProjectWiseComponent();
    fs::path server = SimHome() / "ProjectWise" / "Projects" / "Bridge";
    fs::create_directories(server);
    fs::copy_file(TestWorkbook("merged-block.xlsx"), server / "Quantities.xlsx",
                  fs::copy_options::overwrite_existing);
    COleException error;
    ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  }
  void TearDown() override {
    m_window.m_excel.ReleaseDispatch();
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    CoUninitialize();
  }
  TestSessionWindow m_window;
};

TEST_F(ExcelProjectWiseTest, OpensADocumentThroughExcelAndTellsItsPath) {
  ASSERT_TRUE(IsProjectWiseComponentRegistered());
  CTessarinePWDriver component(GetProjectWiseInterface(m_window.m_excel));
  ASSERT_NE(component.m_lpDispatch, nullptr);
  const std::wstring document = L"pw:Projects\\Bridge\\*Quantities.xlsx";
  std::wstring error;
  EXPECT_EQ(component.OpenDocument(document, 0, error), 1);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(component.GetDocumentPath(), document);
}

TEST_F(ExcelProjectWiseTest, ADocumentNotOnTheServerGivesTheComponentsError) {
  CTessarinePWDriver component(GetProjectWiseInterface(m_window.m_excel));
  ASSERT_NE(component.m_lpDispatch, nullptr);
  std::wstring error;
  EXPECT_EQ(component.OpenDocument(L"pw:Nowhere\\*Gone.xlsx", 2, error), 0);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(component.GetDocumentPath(), L"");
}

// Picks a document in the component's file dialog, or cancels it when the choice is empty.
class DocumentChooser : public standin::UserDriver {
 public:
  explicit DocumentChooser(std::wstring document) : m_document(std::move(document)) {}
  standin::Answer Respond(const standin::Question& q) override {
    if (q.kind != standin::QuestionKind::kFileDialog) return {q.defaultId, L""};
    return {m_document.empty() ? IDCANCEL : IDOK, m_document};
  }

 private:
  std::wstring m_document;
};

// The library's two exports, loaded by name as the font map editor and the Link Manager do.
using OpenDocumentExport = int (*)(HWND, int, wchar_t*, int);
using SelectDocumentExport = int (*)(HWND, wchar_t*, int);

TEST_F(ExcelProjectWiseTest, TheLibrarysExportsFetchOrNameTheChosenDocument) {
  std::string library = TEST_PROJECTWISE_PATH;
  HMODULE module = LoadLibraryW(std::wstring(library.begin(), library.end()).c_str());
  ASSERT_NE(module, nullptr);
  auto open =
      reinterpret_cast<OpenDocumentExport>(GetProcAddress(module, "OpenDocumentFromProjectWiseServer"));
  auto select =
      reinterpret_cast<SelectDocumentExport>(GetProcAddress(module, "SelectDocumentFromProjectWiseServer"));
  ASSERT_NE(open, nullptr);
  ASSERT_NE(select, nullptr);
  const std::wstring document = L"pw:Projects\\Bridge\\*Quantities.xlsx";
  // A document path names a document even before it is fetched; only a fetch needs the server's file.
  struct Case {
    std::wstring chosen;
    bool fetched;
    bool named;
  };
  for (const Case& c : {Case{document, true, true}, Case{L"pw:Projects\\Bridge\\*Gone.xlsx", false, true},
                        Case{L"C:\\Local\\Book.xlsx", false, false}, Case{L"", false, false}}) {
    DocumentChooser chooser(c.chosen);
    standin::ScopedUserDriver driver(chooser);
    wchar_t fetched[261] = {};
    EXPECT_EQ(open(nullptr, 2, fetched, 260) != 0, c.fetched) << testing::PrintToString(c.chosen);
    if (c.fetched) {
      EXPECT_TRUE(fs::is_regular_file(fs::path(fetched))) << testing::PrintToString(std::wstring(fetched));
      EXPECT_NE(std::wstring(fetched), c.chosen);  // a local copy, not the server's file
    }
    wchar_t selected[521] = {};
    EXPECT_EQ(select(nullptr, selected, 520) != 0, c.named) << testing::PrintToString(c.chosen);
    EXPECT_EQ(std::wstring(selected), c.named ? c.chosen : L"");
  }
  // A buffer too small for the chosen path is left as it was.
  DocumentChooser chooser(document);
  standin::ScopedUserDriver driver(chooser);
  wchar_t small[8] = {};
  EXPECT_EQ(select(nullptr, small, 7), 0);
  EXPECT_EQ(small[0], L'\0');
}

}  // namespace
}  // namespace tessarine::test
