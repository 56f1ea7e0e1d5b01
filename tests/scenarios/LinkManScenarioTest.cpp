// The Link Manager through the real tessarine-sim: tables picked with the Manage Link tool,
// relinked to a new folder or another worksheet, or unlinked, and what the update does after.

#include <gtest/gtest.h>

#include <Mstn/MdlApi/mslinkge.fdf>

#include <algorithm>
#include <cstdlib>

#include "DgnPlatform/CellHeaderHandler.h"
#include "DgnPlatform/DgnFileJson.h"
#include "Mstn/ISessionMgr.h"
#include "scenarios/ScenarioRun.h"
#include "support/FreshSimHome.h"

namespace {

using namespace Bentley::DgnPlatform;
using tessarine::test::Holds;
using tessarine::test::LinkField;
using tessarine::test::LinkFieldOf;
using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;
using tessarine::test::TableAttribute;
using tessarine::test::TextsOf;

// The workbook path of a table's link record; empty without one.
std::wstring LinkedPath(MSElementDescrCP table) {
  const XAttribute* link = TableAttribute(*table, 0);
  return link != nullptr ? LinkFieldOf(link->data, LinkField::kWorkbook) : std::wstring();
}

// A drawing as an older version saved it: one table cell whose link is in string linkages only,
// to C:\Old\Legacy.xlsx, Sheet1, A1:A1. The scenarios open it through TESSARINE_OLDER_DESIGN.
void SaveOlderDrawing() {
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
  EditElementHandle cell;
  NormalCellHeaderHandler::CreateCellElement(cell, L"Cell_Tessarine", Bentley::DPoint3d{},
                                             Bentley::RotMatrix{}, false,
                                             *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
  NormalCellHeaderHandler::AddChildComplete(cell);
  for (const auto& [key, text] : {std::pair<Bentley::UInt16, const wchar_t*>{50, L"3"},
                                  {4, L"C:\\Old\\Legacy.xlsx"},
                                  {5, L"Sheet1"},
                                  {2, L"$A$1:$A$1"},
                                  {3, L"3/4/2024 10:05:00 AM"}})
    mdlLinkage_appendStringLinkage(cell, key, text);
  ASSERT_EQ(cell.AddToModel(), Bentley::SUCCESS);
  const auto path = tessarine::test::SimHome() / "older.dgn.json";
  Bentley::WString why;
  ASSERT_EQ(DgnFileJson::Save(*Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile(), path, why),
            Bentley::SUCCESS);
  setenv("TESSARINE_OLDER_DESIGN", path.c_str(), 1);
}

// The keys of the cell's string linkages, in order.
std::vector<Bentley::UInt16> LinkageKeys(MSElementDescrCP cell) {
  std::vector<Bentley::UInt16> keys;
  for (const auto& linkage : cell->stringLinkages) keys.push_back(linkage.key);
  return keys;
}

MSElementDescrCP TableOf(const ScenarioOutcome& run, const std::wstring& path) {
  for (MSElementDescrCP table : run.Tables())
    if (LinkedPath(table) == path) return table;
  return nullptr;
}

TEST(LinkManScenarioTest, AFolderReplacedInTheLinksIsWhereTheUpdateReadsFrom) {
  const ScenarioOutcome run = RunScenarioFile("linkman-replace-folder.scenario", "linkman-replace-folder");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.Tables().size(), 2u);
  MSElementDescrCP moved = TableOf(run, L"C:\\New\\Sales.xlsx");
  MSElementDescrCP other = TableOf(run, L"C:\\Other\\Costs.xlsx");
  ASSERT_NE(moved, nullptr) << run.output;
  ASSERT_NE(other, nullptr);
  // The text typed into the workbook of the new folder only.
  EXPECT_TRUE(Holds(TextsOf(*moved), L"moved"));
  EXPECT_FALSE(Holds(TextsOf(*other), L"moved"));
  EXPECT_TRUE(run.TranscriptHolds("Norvo Tessarine: Succeed to replace c:\\old\\ with C:\\New\\."));
  EXPECT_TRUE(run.TranscriptHolds("Updating C:\\New\\Sales.xlsx[Sheet1]."));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(LinkManScenarioTest, OneLinkOfTwoTablesPointedAtAnotherSheetUpdatesBothFromIt) {
  const ScenarioOutcome run = RunScenarioFile("linkman-update-sheet.scenario", "linkman-update-sheet");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 2u);
  for (MSElementDescrCP table : tables) {
    EXPECT_TRUE(Holds(TextsOf(*table), L"third sheet"));
    EXPECT_FALSE(Holds(TextsOf(*table), L"first sheet"));
    const XAttribute* link = TableAttribute(*table, 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(LinkFieldOf(link->data, LinkField::kWorksheet), L"Sheet3");
  }
  EXPECT_TRUE(run.TranscriptHolds("MicroStation message: Select 2 tables."));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(LinkManScenarioTest, ABrokenLinkLeavesATableTheToolsRefuse) {
  const ScenarioOutcome run = RunScenarioFile("linkman-break.scenario", "linkman-break");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(TableAttribute(*tables[0], 0), nullptr);
  // The drawing itself stays as it was placed.
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"THIN"));
  // Refused by the update tool and then by the Manage Link tool.
  const auto refusals =
      std::count(run.transcript.begin(), run.transcript.end(),
                 "MicroStation locate: Can't find the link information in the selected table.");
  EXPECT_EQ(refusals, 2);
  EXPECT_FALSE(run.TranscriptHolds("Updating C:\\Data\\Sales.xlsx"));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(LinkManScenarioTest, AnOlderTableRelinkedToANewFolderIsUpdatedFromIt) {
  SaveOlderDrawing();
  const ScenarioOutcome run = RunScenarioFile("linkman-older-relink.scenario", "linkman-older-relink");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"moved older"));
  EXPECT_EQ(LinkedPath(tables[0]), L"C:\\New\\Legacy.xlsx");
  EXPECT_TRUE(run.TranscriptHolds("Updating C:\\New\\Legacy.xlsx[Sheet1]."));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(LinkManScenarioTest, AnOlderTableBrokenKeepsNoFormOfItsLink) {
  SaveOlderDrawing();
  const ScenarioOutcome run = RunScenarioFile("linkman-older-break.scenario", "linkman-older-break");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(TableAttribute(*tables[0], 0), nullptr);
  // Only the linkage of the older version's format is left.
  EXPECT_EQ(LinkageKeys(tables[0]), (std::vector<Bentley::UInt16>{50}));
  EXPECT_EQ(std::count(run.transcript.begin(), run.transcript.end(),
                       "MicroStation locate: Can't find the link information in the selected table."),
            1);
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

// What lies under the component's library name cannot be loaded: the user is told, with the
// system's error code, and the file dialog is offered instead.
TEST(LinkManScenarioTest, AComponentLibraryThatCannotBeLoadedIsNamedAndTheFileDialogFollows) {
  const ScenarioOutcome run =
      RunScenarioFile("linkman-component-broken.scenario", "linkman-component-broken");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string told = "MessageBox: Tessarine: Failed to Load " +
                           (run.home / "component" / "TessarinePW.x64.dll").string() + ": ";
  const auto failed = std::find_if(run.transcript.begin(), run.transcript.end(),
                                   [&](const std::string& line) { return line.rfind(told, 0) == 0; });
  ASSERT_NE(failed, run.transcript.end()) << run.output;
  // A text file under a library's name is a bad image to Windows, not a missing module.
  EXPECT_EQ(failed->substr(told.size()), "193.") << *failed;
  EXPECT_NE(std::find(failed, run.transcript.end(), "FileDialog: Open"), run.transcript.end()) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_NE(LinkedPath(tables[0]).find(L"Book1.xlsx"), std::wstring::npos);
}

}  // namespace
