/*
 * Tests finding the ProjectWise component's library through the machine registry, and opening a
 * ProjectWise document in Excel through that component. A failure returns 0 and puts exactly one
 * line in the transcript, while a missing install key or missing path value stays silent.
 * ProjectWiseOpenTest registers the component, names its library folder and places the document on
 * the simulated server before creating Excel.
 */
#include "app/link/ExcelAutomation.h"
#include "app/link/ProjectWiseComponent.h"
#include "app/link/ProjectWiseLink.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>

#include <filesystem>
#include <fstream>

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine";
constexpr wchar_t kDocument[] = L"pw:Projects\\Bridge\\*Quantities.xlsx";

// Counts transcript lines containing the text, so a message given twice is caught.
int Shown(const std::wstring& text) {
  int count = 0;
  for (const auto& line : standin::TranscriptLines()) count += line.find(text) != std::wstring::npos ? 1 : 0;
  return count;
}

void DeleteRegistryKey(HKEY root, const std::wstring& path) {
  RegDeleteKeyW(root, path.c_str());
}

// The component's library folder on the machine: a folder named in the registry holding
// "TessarinePW.x64.dll".
class ProjectWisePathTest : public testing::Test {
 protected:
  void SetUp() override {
    m_folder = SimHome() / "TessarinePW";
    fs::create_directories(m_folder);
    // Each test starts without the settings key and decides for itself what the machine names.
    DeleteRegistryKey(HKEY_LOCAL_MACHINE, kSettingsKey);
    standin::TranscriptClear();
  }
  fs::path m_folder;
};

TEST_F(ProjectWisePathTest, TheLibraryIsFoundInTheFolderTheMachineNames) {
  EXPECT_EQ(GetProjectWisePath(), 0);  // no key: not installed, nothing to say
  SetRegistryText(HKEY_LOCAL_MACHINE, kSettingsKey, L"Other", L"x");
  EXPECT_EQ(GetProjectWisePath(), 0);  // no value
  EXPECT_TRUE(standin::TranscriptLines().empty());

  SetRegistryText(HKEY_LOCAL_MACHINE, kSettingsKey, L"TessarinePWPath", m_folder.wstring());
  // A named folder without the library gives 0 and names the missing file in full.
  EXPECT_EQ(GetProjectWisePath(), 0);
  EXPECT_EQ(Shown(L"Cannot find " + (m_folder / "TessarinePW.x64.dll").wstring() + L"."), 1);

  std::ofstream(m_folder / "TessarinePW.x64.dll") << "library";
  standin::TranscriptClear();
  EXPECT_EQ(GetProjectWisePath(), 1);
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

// Excel with the component installed as its setup would: its class, its COM add-in, its library
// folder and a document on the server.
class ProjectWiseOpenTest : public ProjectWisePathTest {
 protected:
  void SetUp() override {
    ProjectWisePathTest::SetUp();
    // COM is initialised for Excel's dispatch and uninitialised in TearDown.
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    RegisterProjectWiseComponent();
    SetRegistryText(HKEY_LOCAL_MACHINE, kSettingsKey, L"TessarinePWPath", m_folder.wstring());
    std::ofstream(m_folder / "TessarinePW.x64.dll") << "library";
    const fs::path server = SimHome() / "ProjectWise" / "Projects" / "Bridge";
    fs::create_directories(server);
    fs::copy_file(TestWorkbook("merged-block.xlsx"), server / "Quantities.xlsx",
                  fs::copy_options::overwrite_existing);
    COleException error;
    ASSERT_EQ(CreateExcelApplication(m_excel, m_excelVersion, &error), 1);
    standin::TranscriptClear();
  }
  void TearDown() override {
    m_excel.ReleaseDispatch();
    // Closes running Excel instances until none is left or closing one fails.
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    CoUninitialize();
  }
  COleDispatchDriver m_excel;
  int m_excelVersion = 0;
};

TEST_F(ProjectWiseOpenTest, TheComponentOpensTheDocumentAsExcelsActiveWorkbook) {
  EXPECT_EQ(OpenWorkbookOnProjectWise(m_excel, kDocument, 2), 1);
  EXPECT_EQ(Shown(L"message box"), 0);
  CTessarinePWDriver component(GetProjectWiseInterface(m_excel));
  EXPECT_EQ(component.GetDocumentPath(), kDocument);
}

TEST_F(ProjectWiseOpenTest, EachFailureIsReportedAndGivesZero) {
  // A local path is refused as not a ProjectWise path.
  EXPECT_EQ(OpenWorkbookOnProjectWise(m_excel, L"C:\\Local\\Book.xlsx", 0), 0);
  EXPECT_EQ(Shown(L"Invalid ProjectWise workbook path."), 1);

  EXPECT_EQ(OpenWorkbookOnProjectWise(m_excel, L"pw:Nowhere\\*Gone.xlsx", 2), 0);
  EXPECT_EQ(Shown(L"Cannot open pw:Nowhere\\*Gone.xlsx: "), 1);

  fs::remove(m_folder / "TessarinePW.x64.dll");
  standin::TranscriptClear();
  EXPECT_EQ(OpenWorkbookOnProjectWise(m_excel, kDocument, 2), 0);
  // Once the library file is gone, the message names it.
  EXPECT_EQ(Shown(L"TessarinePW.x64.dll."), 1);

  // The child key is removed first, since RegDeleteKeyW cannot remove a key with subkeys. Without
  // the class registered, the user is told to install the component.
  DeleteRegistryKey(HKEY_CURRENT_USER, std::wstring(kProjectWiseClassKey) + L"\\InprocServer32");
  DeleteRegistryKey(HKEY_CURRENT_USER, kProjectWiseClassKey);
  EXPECT_EQ(OpenWorkbookOnProjectWise(m_excel, kDocument, 2), 0);
  EXPECT_EQ(Shown(std::wstring(L"You need to install the component \"Tessarine for ProjectWise\" to open ") +
                  kDocument + L"."),
            1);
}

}  // namespace
}  // namespace tessarine::test
