/*
 * Tests what happens when the Excel add-in ends an import into the drawing. The test sender passes
 * cells and an end code, but only after messages are pumped is the table drawn into g_cellElement,
 * Excel released, and the tool left waiting for a placement point or ended. OutputToDgnTest copies
 * a test workbook into a folder named after the test, starts a create session and an Excel session
 * on it, and sends a two-by-two block. EditOutputTest adds an existing table cell with a picture
 * and switches to edit, so the replacing or keeping of the old table can be checked.
 */
#include <DgnPlatform/CellHeaderHandler.h>
#include <DgnPlatform/DgnFile.h>
#include <DgnPlatform/MSElementDescr.h>
#include <RasterCore/DgnRaster.h>
#include <standin/SimHome.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/link/ProjectWiseComponent.h"
#include "app/link/TableCellStore.h"
#include "app/model/drawing/DrawTable.h"
#include "common/CRegistry.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"
#include "tests/app/link/SessionFixture.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;
using namespace Bentley::DgnPlatform;
using Bentley::MstnPlatform::ISessionMgr;

// Returns the descriptor of an element that must have one; it is used to read cell names and
// children.
const MSElementDescr& Descr(const ElementHandle& element) {
  return *element.GetElementDescrCP();
}

// Collects the logical names of every raster in the active model. A table's pictures are named by
// FormatRasterName from its element id.
std::vector<std::wstring> RasterNames() {
  std::vector<std::wstring> names;
  for (const auto& raster : ISessionMgr::GetActiveDgnModelP()->GetRasters())
    names.push_back(raster.logicalName);
  return names;
}

class OutputToDgnTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Each test gets its own folder under SimHome named after the test, so workbooks of different
    // tests never meet.
    m_folder = SimHome() / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(m_folder);
    m_workbook = m_folder / "Costs.xlsx";
    // overwrite_existing lets a rerun, or a repeated SetUp in the same test, replace the earlier
    // copy.
    fs::copy_file(TestWorkbook("merged-block.xlsx"), m_workbook, fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    // Removes the base-key options that tests set, so later tests read their defaults.
    for (const wchar_t* name : {L"ImportObj", L"SplitRowsToColumns"})
      CRegistry::DeleteValue(kOptionsBaseKey, name);
    SessionTest::TearDown();
  }

  // Excel runs for the session with the test's workbook active, as after the user opened it.
  void StartExcelWithWorkbook() {
    CXlsLinkInfo link;
    link.m_workbookPath = m_workbook.wstring();
    // StartExcelSession returns 1 on success, and exactly one Excel must then be running.
    ASSERT_EQ(StartExcelSession(g_excelSession, &link), 1);
    ASSERT_EQ(excelcom::RunningExcelCount(), 1u);
  }

  // Two rows of two cells, then the end that counts.
  void SendTwoByTwo(const std::wstring& range = L"$A$1:$B$2") {
    m_sender.Begin(2, 2);
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column) {
        // Builds absolute addresses: row 1, column 1 gives "$B$2". The values v0 to v3 follow
        // row*2+column, and every record carries the same RangeAddress, which the link later
        // stores.
        const std::wstring address =
            std::wstring(L"$") + static_cast<wchar_t>(L'A' + column) + L"$" + std::to_wstring(row + 1);
        auto record = CellRecord(address, row, column, L"v" + std::to_wstring(row * 2 + column));
        record.RangeAddress = range;
        m_sender.Cell(record);
      }
  }

  fs::path m_folder;
  fs::path m_workbook;
};

TEST_F(OutputToDgnTest, ACreateEndsWithTheLinkedCellWaitingForThePoint) {
  // ImportObj 11 is written to the base key and later read back from the placed cell's link data.
  CRegistry::WriteInt(kOptionsBaseKey, L"ImportObj", 11);
  StartCreateSession();
  StartExcelWithWorkbook();
  SendTwoByTwo();
  m_sender.End(IMPORT_END_COMPLETE);
  EXPECT_FALSE(g_cellElement.IsValid());  // nothing is drawn inside the add-in's call
  // Drawing happens only once pending messages are pumped.
  standin::PumpMessages();

  ASSERT_TRUE(g_cellElement.IsValid());
  EXPECT_EQ(g_waitingForPoint, 1);
  // After a create, the Excel instance is closed and the session's dispatch is released.
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
  EXPECT_EQ(g_excelSession->m_excel.m_lpDispatch, nullptr);
  EXPECT_EQ(*Descr(g_cellElement).cellName, L"Cell_Tessarine");
  EXPECT_FALSE(Descr(g_cellElement).children.empty());
  // While the cell waits for its point, the table keeps nothing of its drawn cells.
  EXPECT_EQ(g_tableModel.m_rows.capacity(), 0u);

  ASSERT_EQ(g_cellElement.AddToModel(), Bentley::SUCCESS);
  const ElementHandle placed(g_cellElement.GetElementRef());
  TessarineSetup stored;
  // ReadLinkData also fills the current setup, so a fresh one is made current first and its
  // ImportObj shows the options stored with the cell.
  SetCurrentSetup(&stored);
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLinkData(placed, &link, 1), 1);
  EXPECT_EQ(standin::NativePath(link.m_workbookPath), m_workbook);
  EXPECT_EQ(link.m_worksheet, L"Sheet1");
  EXPECT_EQ(link.m_range, L"$A$1:$B$2");
  EXPECT_EQ(stored.ImportObj, 11);
  struct stat status {};
  ASSERT_EQ(stat(m_workbook.c_str(), &status), 0);
  // The stored save time is the workbook file's modification time in seconds.
  EXPECT_EQ(link.m_lastSaveTime, COleDateTime(static_cast<std::int64_t>(status.st_mtime)));
}

TEST_F(OutputToDgnTest, SplitColumnsDrawNothingUntilTheCornersAreKnown) {
  CRegistry::WriteInt(kOptionsBaseKey, L"SplitRowsToColumns", 1);
  StartCreateSession();
  StartExcelWithWorkbook();
  SendTwoByTwo();
  m_sender.End(IMPORT_END_COMPLETE);
  standin::PumpMessages();
  ASSERT_TRUE(g_cellElement.IsValid());
  // With split columns, the cell stays empty until the user picks the corners the prompt asks for.
  EXPECT_TRUE(Descr(g_cellElement).children.empty());
  EXPECT_EQ(g_waitingForPoint, 1);
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation prompt: Identify the top left corner of the first column:"));
}

// The multi-table tool drives Excel itself: the output only prepares the first table's cell.
TEST_F(OutputToDgnTest, ASeveralRangesImportOnlyPreparesTheFirstTableAndLeavesExcelRunning) {
  StartCreateSession();
  StartExcelWithWorkbook();
  g_multiImportMode = true;
  // The session's link names the workbook for the multi-table tool. Afterwards Excel stays running
  // and no point is awaited.
  g_excelSession->m_link.m_workbookPath = m_workbook.wstring();
  SendTwoByTwo(L"$A$1:$B$2");
  m_sender.End(IMPORT_END_COMPLETE);
  standin::PumpMessages();
  ASSERT_TRUE(g_cellElement.IsValid());
  EXPECT_FALSE(Descr(g_cellElement).children.empty());
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation prompt: Enter table origin"));
  EXPECT_EQ(g_tableModel.m_rows.capacity(), 0u);
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
  EXPECT_EQ(g_waitingForPoint, 0);
  ASSERT_EQ(g_cellElement.AddToModel(), Bentley::SUCCESS);
  CXlsLinkInfo link;
  ASSERT_EQ(ReadLinkData(ElementHandle(g_cellElement.GetElementRef()), &link, 0), 1);
  EXPECT_EQ(standin::NativePath(link.m_workbookPath), m_workbook);
  EXPECT_EQ(link.m_range, L"$A$1:$B$2");
  struct stat status {};
  ASSERT_EQ(stat(m_workbook.c_str(), &status), 0);
  EXPECT_EQ(link.m_lastSaveTime, COleDateTime(static_cast<std::int64_t>(status.st_mtime)));
}

// Further areas are placed unsplit; so is the first, which is drawn now rather than left empty.
TEST_F(OutputToDgnTest, SplitColumnsWithSeveralAreasDrawTheFirstTableWhole) {
  CRegistry::WriteInt(kOptionsBaseKey, L"SplitRowsToColumns", 1);
  StartCreateSession();
  StartExcelWithWorkbook();
  SendTwoByTwo();
  // A second area, one cell at D4, makes the import span several areas, which switches split
  // columns off in the current setup.
  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$D$4", 0, 0, L"second"));
  m_sender.End(IMPORT_END_COMPLETE);
  standin::PumpMessages();
  ASSERT_TRUE(g_cellElement.IsValid());
  EXPECT_FALSE(Descr(g_cellElement).children.empty());
  EXPECT_EQ(GetCurrentSetup()->SplitRowsToColumns, 0);
  EXPECT_EQ(g_waitingForPoint, 1);
  // No corner prompt is given, because nothing is left to split.
  EXPECT_FALSE(TranscriptMentions(L"Identify the top left corner"));
}

// A range that brings no cell cannot be drawn: the user is told and the session ends instead of
// waiting to place an empty cell.
TEST_F(OutputToDgnTest, ATableThatCannotBeDrawnEndsTheSession) {
  StartCreateSession();
  StartExcelWithWorkbook();
  m_sender.Begin(1, 2);
  // Two cells without address or text give nothing to draw.
  m_sender.Cell(CellRecord(L"", 0, 0, L""));
  m_sender.Cell(CellRecord(L"", 0, 1, L""));
  m_sender.End(IMPORT_END_COMPLETE);
  standin::PumpMessages();
  EXPECT_EQ(g_waitingForPoint, 0);
  EXPECT_EQ(m_tool.m_ended, 1);
  EXPECT_EQ(g_excelSession, nullptr);
  EXPECT_FALSE(g_cellElement.IsValid());
  // The session's window is gone as well, not only the Excel session.
  EXPECT_EQ(FindWindowW(nullptr, kSessionWindowCaption), nullptr);
  EXPECT_TRUE(TranscriptMentions(L"The table could not be drawn, so nothing is placed."));
}

// A workbook opened from ProjectWise is linked by its document path, not by the local copy Excel
// had open; the copy has no save time of its own to give.
TEST_F(OutputToDgnTest, AProjectWiseWorkbookIsLinkedByItsDocumentPath) {
  // A library file in a folder named by the machine settings, plus the component's registration,
  // makes the component appear installed.
  const fs::path componentFolder = m_folder / "TessarinePW";
  fs::create_directories(componentFolder);
  std::ofstream(componentFolder / "TessarinePW.x64.dll") << "library";
  RegisterProjectWiseComponent();
  SetRegistryText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine", L"TessarinePWPath",
                  componentFolder.wstring());
  const fs::path server = SimHome() / "ProjectWise" / "Projects" / "Bridge";
  fs::create_directories(server);
  fs::copy_file(m_workbook, server / "Quantities.xlsx", fs::copy_options::overwrite_existing);

  StartCreateSession();
  CXlsLinkInfo document;
  document.m_workbookPath = L"pw:Projects\\Bridge\\*Quantities.xlsx";
  ASSERT_EQ(StartExcelSession(g_excelSession, &document), 1);
  SendTwoByTwo();
  m_sender.End(IMPORT_END_COMPLETE);
  standin::PumpMessages();
  ASSERT_NE(g_excelSession, nullptr);
  EXPECT_EQ(g_excelSession->m_link.m_workbookPath, document.m_workbookPath);
  // The zero date means no save time was recorded for the document.
  EXPECT_EQ(g_excelSession->m_link.m_lastSaveTime, COleDateTime(0.0));
  EXPECT_EQ(g_waitingForPoint, 1);
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);

  // Registration keys are removed child first, since RegDeleteKeyW does not delete a key that has
  // subkeys.
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\Excel\\Addins\\TessarinePW.Connect");
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Classes\\TessarinePW.Connect\\CLSID");
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Classes\\TessarinePW.Connect");
  RegDeleteKeyW(HKEY_CURRENT_USER, (std::wstring(kProjectWiseClassKey) + L"\\InprocServer32").c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, kProjectWiseClassKey);
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine");
}

class EditOutputTest : public OutputToDgnTest {
 protected:
  void SetUp() override {
    OutputToDgnTest::SetUp();
    // Stops here if the base fixture skipped the test.
    if (IsSkipped()) return;
    EditElementHandle old;
    // An empty Cell_Tessarine cell stands for the table being edited.
    NormalCellHeaderHandler::CreateCellElement(old, L"Cell_Tessarine", Bentley::DPoint3d{},
                                               Bentley::RotMatrix{}, false,
                                               *ISessionMgr::GetActiveDgnModelRefP());
    NormalCellHeaderHandler::AddChildComplete(old);
    ASSERT_EQ(old.AddToModel(), Bentley::SUCCESS);
    m_oldId = old.GetElementId();
    const fs::path picture = m_folder / "picture.png";
    std::ofstream(picture) << "png";
    DgnRasterPtr raster;
    auto params =
        DgnRasterOpenParams::Create(DgnDocumentMoniker::CreateFromFileName(picture.wstring().c_str()));
    ASSERT_EQ(DgnRaster::Create(raster, *params, *ISessionMgr::GetActiveDgnModelRefP()), 0);
    // The raster's logical name ties it to the old table by element id, the way the table's
    // pictures are named.
    raster->SetLogicalName(FormatRasterName(m_oldId, 0).c_str());
    ASSERT_EQ(raster->AddToModel(), 0);

    SetFunctionState(kFuncEdit);
    // The edit targets the old cell by id, and InitEnvironment returns 1 once the edit environment
    // is ready.
    g_tableModel.m_elementId = m_oldId;
    g_tableModel.m_origin = Bentley::DPoint3d{1000, 2000, 0};
    g_activeTool = &m_editTool;
    ASSERT_EQ(InitEnvironment(&g_tableModel, nullptr), 1);
    StartExcelWithWorkbook();
  }

  // True while the old cell's id still resolves in the active model.
  bool OldTableThere() const {
    return ElementHandle(m_oldId, ISessionMgr::GetActiveDgnModelRefP()).IsValid();
  }

  ElementId m_oldId = 0;
  TestOwnerTool m_editTool;
};

TEST_F(EditOutputTest, AnEditReplacesTheOldTableAndItsPicturesOnceTheNewOneIsIn) {
  SendTwoByTwo();
  m_sender.End(IMPORT_END_COMPLETE);
  standin::PumpMessages();
  EXPECT_FALSE(OldTableThere());
  EXPECT_TRUE(RasterNames().empty());
  EXPECT_EQ(m_editTool.m_ended, 1);
  // Exactly one persistent Cell_Tessarine element remains: the new table.
  int tables = 0;
  for (ElementRefP ref : ISessionMgr::GetActiveDgnModelP()->GetElements()) {
    const ElementHandle element(ref);
    if (element.IsPersistent() && *Descr(element).cellName == L"Cell_Tessarine") ++tables;
  }
  EXPECT_EQ(tables, 1);
}

TEST_F(EditOutputTest, AnEditWhoseDrawingFailsKeepsTheOldTableWithItsPictures) {
  // A single empty cell cannot be drawn, so the edit fails and the old table keeps its picture.
  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"", 0, 0, L""));
  m_sender.End(IMPORT_END_COMPLETE);
  standin::PumpMessages();
  EXPECT_TRUE(OldTableThere());
  EXPECT_EQ(RasterNames(), std::vector<std::wstring>{FormatRasterName(m_oldId, 0)});
  EXPECT_EQ(m_editTool.m_ended, 1);
  EXPECT_TRUE(TranscriptMentions(L"The table could not be drawn"));
}

// Units of resolution that no length can be drawn in: the table that would replace the old one
// draws nothing, and an empty cell must not take the place of a table that had content.
TEST_F(EditOutputTest, AnEditThatDrawsNothingKeepsTheOldTable) {
  for (double uorPerMaster : {0.0, -10000.0}) {
    SCOPED_TRACE(uorPerMaster);
    // TearDown and SetUp are rerun, so each units value starts from a new old table and Excel
    // session.
    TearDown();
    SetUp();
    ISessionMgr::GetActiveDgnModelP()->GetModelInfoR().SetUorPerMaster(uorPerMaster);
    SendTwoByTwo();
    m_sender.End(IMPORT_END_COMPLETE);
    standin::PumpMessages();
    EXPECT_TRUE(OldTableThere());
    EXPECT_EQ(RasterNames(), std::vector<std::wstring>{FormatRasterName(m_oldId, 0)});
    EXPECT_TRUE(TranscriptMentions(L"The table could not be drawn, so nothing is placed."));
  }
}

}  // namespace
}  // namespace tessarine::test
