// Several ranges kept in the Import Multiple Ranges list, imported in one session through the real
// tessarine-sim and placed one data point after another: workbooks opened and closed only when
// the next row needs another one, each table linked to its own workbook, sheet and range, and
// ranges that fail giving no table while the others are still placed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/ScenarioRun.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace {

using namespace Bentley::DgnPlatform;
using tessarine::test::LinkField;
using tessarine::test::LinkFieldOf;
using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;
using tessarine::test::TableAttribute;
using tessarine::test::TextsOf;

// The workbooks the scenarios list, as their rows name them.
const std::string kGeneral = "list-rows.xlsx";
const std::string kGeneralOtherCase = "LIST-ROWS.XLSX";
const std::string kRowHeight = "row-height.xlsx";

std::wstring BookPath(const std::string& name) {
  return tessarine::test::TestWorkbook(name).wstring();
}

struct ExpectedTable {
  std::string workbook;
  std::wstring sheet;
  std::wstring range;
  std::vector<std::wstring> texts;  // among the table's texts
  double x;                         // the data point that placed it, master units
  double y;
};

const ExpectedTable kFlagsTop{kGeneral, L"Flags", L"$A$1:$B$2", {L"Flag", L"Value", L"Title"}, 10, 100};
const ExpectedTable kFlagsBelow{kGeneralOtherCase,           L"Flags", L"$A$3:$A$4",
                                {L"Categories", L"Colours"}, 10,       50};
const ExpectedTable kHeights{kRowHeight, L"Sheet1", L"$A$1:$B$1", {L"tall row", L"16 pt"}, 10, 0};

// Each table carries the link of its own row, lies at its data point and shows its range.
void ExpectTables(const ScenarioOutcome& run, std::vector<ExpectedTable> expected) {
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), expected.size()) << run.output;
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  for (std::size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE("table " + std::to_string(i + 1));
    const XAttribute* link = TableAttribute(*tables[i], 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(LinkFieldOf(link->data, LinkField::kWorkbook), BookPath(expected[i].workbook));
    EXPECT_EQ(LinkFieldOf(link->data, LinkField::kWorksheet), expected[i].sheet);
    EXPECT_EQ(LinkFieldOf(link->data, LinkField::kRange), expected[i].range);
    const std::wstring saveTime = LinkFieldOf(link->data, LinkField::kSaveTime);
    EXPECT_FALSE(saveTime.empty());
    EXPECT_EQ(saveTime.find(L"Invalid"), std::wstring::npos);
    const std::vector<std::wstring> texts = TextsOf(*tables[i]);
    for (const std::wstring& text : expected[i].texts)
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end())
          << std::string(text.begin(), text.end());
    EXPECT_DOUBLE_EQ(tables[i]->cellTransform->form3d[0][3], expected[i].x * uor);
    EXPECT_DOUBLE_EQ(tables[i]->cellTransform->form3d[1][3], expected[i].y * uor);
  }
}

std::size_t Count(const ScenarioOutcome& run, const std::string& line) {
  return static_cast<std::size_t>(std::count(run.transcript.begin(), run.transcript.end(), line));
}

// The lines that tell of the rows and of Excel opening and closing workbooks, in order, up to the
// prompt for the first table's origin.
std::vector<std::string> ImportLines(const ScenarioOutcome& run) {
  std::vector<std::string> lines;
  for (const std::string& line : run.transcript) {
    if (line == "MicroStation prompt: Enter table origin") break;
    if (line.rfind("Excel: workbook ", 0) == 0 || line.rfind("MicroStation message: Reading ", 0) == 0 ||
        line == "MicroStation message: Done!" || line.rfind("MicroStation error: Cannot import", 0) == 0)
      lines.push_back(line);
  }
  return lines;
}

std::string Book(const std::string& name) {
  return tessarine::test::TestWorkbook(name).string();
}

TEST(MultiPlaceScenarioTest, RowsOfOneWorkbookReadItOnceAndEachTableKeepsItsOwnLink) {
  const ScenarioOutcome run = RunScenarioFile("multi-place-three-rows.scenario", "multi-three");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectTables(run, {kFlagsTop, kFlagsBelow, kHeights});
  // The second row names the open workbook in other letter case: it is not opened again, and it
  // is closed after that row because the third row needs another workbook.
  EXPECT_EQ(ImportLines(run),
            (std::vector<std::string>{
                "Excel: workbook opened: " + Book(kGeneral),
                "MicroStation message: Reading " + Book(kGeneral) + "[Flags]:A1:B2...",
                "MicroStation message: Done!",
                "MicroStation message: Reading " + Book(kGeneralOtherCase) + "[Flags]:A3:A4...",
                "Excel: workbook closed: " + Book(kGeneral),
                "MicroStation message: Done!",
                "Excel: workbook opened: " + Book(kRowHeight),
                "MicroStation message: Reading " + Book(kRowHeight) + "[Sheet1]:A1:B1...",
                "Excel: workbook closed: " + Book(kRowHeight),
                "MicroStation message: Done!",
            }));
  EXPECT_EQ(Count(run, "MicroStation message: Preparing for importing tables ..."), 1u);
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

// A range whose import breaks off, in the middle of the list or at its end, gives no table; the
// tables of the other ranges are placed in list order all the same.
TEST(MultiPlaceScenarioTest, ARangeThatFailsGivesNoTableAndTheOthersArePlaced) {
  struct Case {
    const char* scenario;
    std::vector<ExpectedTable> tables;
    std::string failed;
  };
  ExpectedTable heightsSecond = kHeights;
  heightsSecond.y = 50;
  const Case cases[] = {
      {"multi-place-middle-fails.scenario", {kFlagsTop, heightsSecond}, Book(kGeneralOtherCase) + "[Flags]"},
      {"multi-place-last-fails.scenario", {kFlagsTop, kFlagsBelow}, Book(kRowHeight) + "[Sheet1]"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.scenario);
    const ScenarioOutcome run = RunScenarioFile(each.scenario, std::string("multi-") + each.scenario);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectTables(run, each.tables);
    const std::vector<std::string> lines = ImportLines(run);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MicroStation message: Done!"), 2);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "MicroStation error: Cannot import " + each.failed + ". Unknown Error."),
              lines.end());
    EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  }
}

TEST(MultiPlaceScenarioTest, AListOfOneRowOpensAndClosesItsWorkbookAndPlacesOneTable) {
  const ScenarioOutcome run = RunScenarioFile("multi-place-one-row.scenario", "multi-one");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string book = "border-styles.xlsx";
  ExpectTables(run, {{book, L"Sheet1", L"$A$1:$F$6", {L"NONE", L"THIN", L"MEDIUM", L"THICK"}, 30, 40}});
  EXPECT_EQ(ImportLines(run), (std::vector<std::string>{
                                  "Excel: workbook opened: " + Book(book),
                                  "MicroStation message: Reading " + Book(book) + "[Sheet1]:A1:F6...",
                                  "Excel: workbook closed: " + Book(book),
                                  "MicroStation message: Done!",
                              }));
}

// Nothing to place: one "Done!", data points place nothing, and reset ends the tool and Excel.
TEST(MultiPlaceScenarioTest, WhenEveryImportFailsNothingIsPlacedAndDoneIsShownOnce) {
  const ScenarioOutcome run = RunScenarioFile("multi-place-all-fail.scenario", "multi-all-fail");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.Tables().empty());
  EXPECT_EQ(Count(run, "MicroStation message: Done!"), 1u);
  EXPECT_EQ(Count(run, "MicroStation message: Cannot find " + Book("no-such-workbook.xlsx") + "."), 1u);
  EXPECT_TRUE(run.TranscriptHolds("MicroStation error: Unable to update. Cannot find " + Book(kRowHeight) +
                                  "[NoSuchSheet]."));
  EXPECT_TRUE(run.TranscriptHolds("Cannot import " + Book("russian.xlsx") + "[Sheet1]. Unknown Error."));
  EXPECT_FALSE(run.TranscriptHolds("Enter table origin"));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(MultiPlaceScenarioTest, CancellingTheListStartsNothing) {
  const ScenarioOutcome run = RunScenarioFile("multi-place-cancelled.scenario", "multi-cancelled");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.Tables().empty());
  EXPECT_TRUE(run.TranscriptHolds("Dialog: [Cancel]"));
  EXPECT_FALSE(run.TranscriptHolds("Starting Excel"));
  // The tool has gone: the data point finds none.
  EXPECT_TRUE(run.TranscriptHolds("MicroStation: the data point reached no tool"));
}

TEST(MultiPlaceScenarioTest, ResetAfterTheFirstTableKeepsItAndEndsTheSession) {
  const ScenarioOutcome run = RunScenarioFile("multi-place-reset.scenario", "multi-reset");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectTables(run, {kFlagsTop});
  EXPECT_EQ(Count(run, "Excel: Excel quits"), 1u);
  EXPECT_TRUE(run.TranscriptHolds("MicroStation: the data point reached no tool"));
}

}  // namespace
