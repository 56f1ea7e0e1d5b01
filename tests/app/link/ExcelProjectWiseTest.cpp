#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>

#include <filesystem>

#include "app/link/ExcelAutomation.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"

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
    std::string library = TEST_PROJECTWISE_PATH;
    const std::wstring classes = L"Software\\Classes\\";
    const std::wstring clsid = L"{9F4B7E06-2D85-4A1C-8B3F-E07C62A95D14}";
    SetRegistryText(HKEY_CURRENT_USER, classes + L"CLSID\\" + clsid + L"\\InprocServer32", L"",
                    std::wstring(library.begin(), library.end()));
    SetRegistryText(HKEY_CURRENT_USER, classes + kProjectWiseAddinProgId + L"\\CLSID", L"", clsid);
    SetRegistryDword(HKEY_CURRENT_USER,
                     std::wstring(L"Software\\Microsoft\\Office\\Excel\\Addins\\") + kProjectWiseAddinProgId,
                     L"LoadBehavior", 3);
    fs::path server = SimHome() / "ProjectWise" / "Projects" / "Bridge";
    fs::create_directories(server);
    fs::copy_file(SharedDir() / "testdata" / "xlsx" / "merge_block_centered__merge_range02.xlsx",
                  server / "Quantities.xlsx", fs::copy_options::overwrite_existing);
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

}  // namespace
}  // namespace tessarine::test
