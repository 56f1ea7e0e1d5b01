// The update of one placed table in an update session, on the ways that end before a new table is
// drawn: each shows its one message, keeps the old cell as it was, and leaves neither the session
// window's target table nor the current setup naming the update's own table, which is gone by then.
// Whole updates through the real add-in are run by the scenarios.

#include <DgnPlatform/CellHeaderHandler.h>
#include <DgnPlatform/ElementHandle.h>

#include <filesystem>

#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/TableCellStore.h"
#include "app/link/UpdateFlows.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"
#include "tests/app/link/SessionFixture.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;
using namespace Bentley::DgnPlatform;

class UpdateTessarineTest : public StoredWorkbookTest {
 protected:
  // A "Cell_Tessarine" cell in the model carrying this link and the options of a fresh setup.
  ElementHandle PlaceLinked(const std::wstring& path, const std::wstring& sheet, const std::wstring& range) {
    CXlsLinkInfo link;
    link.m_workbookPath = path;
    link.m_worksheet = sheet;
    link.m_range = range;
    EditElementHandle cell;
    NormalCellHeaderHandler::CreateCellElement(cell, L"Cell_Tessarine", Bentley::DPoint3d{},
                                               Bentley::RotMatrix{}, false,
                                               *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
    NormalCellHeaderHandler::AddChildComplete(cell);
    TessarineSetup setup;
    SetCurrentSetup(&setup);
    EXPECT_EQ(WriteLinkData(cell, &link), 1);
    SetCurrentSetup(nullptr);
    EXPECT_EQ(cell.AddToModel(), Bentley::SUCCESS);
    return ElementHandle(cell.GetElementRef());
  }

  // What Excel finds under the add-in's name: the tests' add-in, the add-in's registration
  // without an object behind it, or nothing.
  enum class Addin { kAnswers, kWithoutObject, kMissing };

  // The session as update-all starts it: no target table, no current setup, Excel in the window.
  void StartUpdateSession(Addin addin) {
    if (addin == Addin::kAnswers) RegisterTestAddIn(kTessarineAddinProgId, 3, AddInPath());
    SetCurrentSetup(nullptr);
    SetFunctionState(kFuncUpdate);
    ASSERT_EQ(InitEnvironment(nullptr, nullptr), 1);
    ASSERT_NE(g_excelSession, nullptr);
    if (addin == Addin::kMissing) RegDeleteKeyW(HKEY_CURRENT_USER, kAddinRegistrationKey);
    COleException error;
    ASSERT_EQ(CreateExcelApplication(*g_excelSession, &error), 1);
    standin::TranscriptClear();
  }

  static std::size_t TablesInModel() {
    std::size_t count = 0;
    for (const auto& element : Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetElements())
      count += element->GetElementType() == CELL_HEADER_ELM ? 1 : 0;
    return count;
  }
};

TEST_F(UpdateTessarineTest, AnUpdateThatEndsEarlyTellsWhyAndKeepsTheOldTable) {
  const std::wstring book = m_book.wstring();
  const std::wstring gone = (SimHome() / "Gone.xlsx").wstring();
  struct Case {
    Addin addin;
    std::wstring path, sheet, range;
    std::wstring shown;
  } cases[] = {
      // Excel that lists the add-in without its object, and Excel that does not list it, come
      // first: the tests' add-in stays registered once a case has registered it.
      {Addin::kWithoutObject, book, L"Sheet1", L"A1:B2",
       L"MicroStation message: Cannot initialize TessarineMSCE object in Excel. " + book + L"[Sheet1]."},
      {Addin::kMissing, book, L"Sheet1", L"A1:B2",
       L"Cannot find Tessarine addin for MicroStation CE in Excel."},
      {Addin::kAnswers, gone, L"Sheet1", L"A1:B2",
       L"MicroStation message: Unable to update. Cannot find " + gone + L"."},
      {Addin::kAnswers, book, L"Nope", L"A1:B2",
       L"MicroStation error: Unable to update. Cannot find " + book + L"[Nope]."},
      {Addin::kAnswers, book, L"Sheet1", L"NotARange",
       L"MicroStation error: Unable to update " + book + L"[Sheet1]: NotARange."},
      // The tests' add-in sends no transfer: the import is not taken as a table.
      {Addin::kAnswers, book, L"Sheet1", L"A1:B2",
       L"MicroStation error: Cannot import " + book + L"[Sheet1]. Unknown Error."},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.shown);
    ExitEnvironment();
    const ElementHandle old = PlaceLinked(each.path, each.sheet, each.range);
    const std::size_t tables = TablesInModel();
    StartUpdateSession(each.addin);
    EXPECT_EQ(UpdateTessarine(g_excelSession->m_excel, old), 0);
    EXPECT_TRUE(TranscriptMentions(each.shown));
    EXPECT_EQ(TablesInModel(), tables);
    EXPECT_TRUE(old.IsPersistent());
    EXPECT_EQ(g_excelSession->m_pTargetTable, nullptr);
    EXPECT_EQ(GetCurrentSetup(), nullptr);
  }
}

}  // namespace
}  // namespace tessarine::test
