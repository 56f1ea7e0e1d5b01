/*
 * Checks that run before a table cell's workbook link is used. CheckLinkSource decides whether a
 * stored workbook path is reachable and what it writes to the transcript. HasValidLink needs a
 * link record, either the current block or an older string linkage, and a workbook that passes
 * that check. FilterTableElement accepts only a table cell that carries a link and explains each
 * refusal. The fixture builds a folder holding a real workbook file and a folder named like one,
 * and moves the active design file into it.
 */
#include "LinkStoreFixture.h"
#include "app/link/LinkChecks.h"
#include "app/link/TableCellStore.h"
#include "app/model/table/XlsLinkInfo.h"
#include "support/FreshSimHome.h"

#include <DgnPlatform/DgnFile.h>
#include <DgnPlatform/LinearHandlers.h>

#include <filesystem>
#include <fstream>

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;
using Bentley::DgnPlatform::ElementHandle;

// Tests match this prefix as a substring through Shown, so the missing path that follows it can
// vary.
constexpr wchar_t kCannotFind[] = L"Unable to update. Cannot find ";

class LinkChecksTest : public LinkStoreTest {
 protected:
  void SetUp() override {
    LinkStoreTest::SetUp();
    m_folder = SimHome() / "checks";
    // A folder with a workbook extension, so the path looks like a workbook but produces the "is a
    // folder" message.
    fs::create_directories(m_folder / "Sub.xlsx");
    std::ofstream(m_folder / "Costs.xlsx") << "x";
    // Puts the design file beside Costs.xlsx, so the bare name "Costs.xlsx" resolves to the file
    // that exists.
    Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile()->SetFileName(
        (m_folder / "Plan.dgn").wstring().c_str());
  }
  std::wstring InFolder(const char* name) const { return (m_folder / name).wstring(); }

  ElementHandle PlaceLinked(const std::wstring& path, const wchar_t* name = L"Cell_Tessarine") {
    auto cell = NewCell(name);
    CXlsLinkInfo link;
    link.m_workbookPath = path;
    // WriteLinkData reports success as 1.
    EXPECT_EQ(WriteLinkData(cell, &link), 1);
    return Place(cell);
  }
  fs::path m_folder;
};

// An empty path is unreachable but silent. Project-store and web paths count as reachable without
// any check on disk.
TEST_F(LinkChecksTest, ALinkSourceIsReachableWhenItsWorkbookExistsOrCannotBeChecked) {
  const std::wstring folder = InFolder("Sub.xlsx");
  const std::wstring gone = InFolder("Gone.xlsx");
  const struct {
    std::wstring path;
    bool reachable;
    std::wstring said;  // empty when nothing is shown
  } cases[] = {
      {L"", false, L""},
      {L"pw:Projects\\Bridge\\*Costs.xlsx", true, L""},
      {L"https://example.com/Costs.xlsx", true, L""},
      {InFolder("Costs.xlsx"), true, L""},
      {L"Costs.xlsx", true, L""},  // a bare name beside the design file
      {folder, false, L"Unable to update. " + folder + L" is a folder, not a workbook."},
      {gone, false, kCannotFind + gone + L"."},
  };
  for (const auto& c : cases) {
    // Cleared before each case, so the line counts belong to that case alone.
    standin::TranscriptClear();
    EXPECT_EQ(CheckLinkSource(c.path), c.reachable) << testing::PrintToString(c.path);
    if (c.said.empty())
      EXPECT_TRUE(standin::TranscriptLines().empty()) << testing::PrintToString(c.path);
    else
      EXPECT_EQ(Shown(c.said), 1) << testing::PrintToString(c.path);
  }
}

TEST_F(LinkChecksTest, AValidLinkNeedsALinkAndAReachableWorkbook) {
  EXPECT_TRUE(HasValidLink(PlaceLinked(InFolder("Costs.xlsx"))));
  // A placed element with only an older key-4 string linkage still counts as linked.
  EXPECT_TRUE(HasValidLink(PlaceWithLinkages({{4, InFolder("Costs.xlsx") + L"|1"}}, L"Old")));
  EXPECT_FALSE(HasValidLink(PlaceWithLinkages({})));
  standin::TranscriptClear();
  // The transcript is cleared first, so exactly one "Cannot find" line must come from this call.
  EXPECT_FALSE(HasValidLink(PlaceLinked(InFolder("Gone.xlsx"))));
  EXPECT_EQ(Shown(kCannotFind), 1);
}

TEST_F(LinkChecksTest, TheFilterAcceptsOnlyLinkedTableCells) {
  Bentley::DgnPlatform::EditElementHandle line;
  Bentley::DgnPlatform::LineHandler::CreateLineElement(
      line, nullptr, Bentley::DSegment3d::From({0, 0, 0}, {1, 1, 0}), false,
      *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
  const ElementHandle placedLine = Place(line);
  // Has the table's name but no link record. The filter rejects it for that reason, not for its
  // name.
  auto unlinked = NewCell();
  const ElementHandle unlinkedTable = Place(unlinked);

  // The name check ignores letter case. A wrongly named cell is refused when it has a current link
  // but accepted with an older key-2 linkage.
  const struct {
    const char* what;
    ElementHandle element;
    bool accepted;
    const wchar_t* reason;
  } cases[] = {
      {"line", placedLine, false, L"Please select an Tessarine."},
      {"table in other letter case", PlaceLinked(InFolder("Costs.xlsx"), L"cell_TESSARINE"), true, L""},
      {"other cell", PlaceLinked(InFolder("Costs.xlsx"), L"Door"), false, L"This cell isn't an Tessarine."},
      {"other cell with older link", PlaceWithLinkages({{2, L"A1:B2"}}, L"Door"), true, L""},
      {"table without link record", unlinkedTable, false,
       L"Can't find the link information in the selected table."},
  };
  for (const auto& c : cases) {
    std::wstring reason;
    EXPECT_EQ(FilterTableElement(c.element, reason), c.accepted) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
}

}  // namespace
}  // namespace tessarine::test
