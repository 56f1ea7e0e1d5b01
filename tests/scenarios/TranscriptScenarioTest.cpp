// The transcript tells the user's road from both sides: what the user did in MicroStation among
// what they did in Excel, each where it happened, and nothing that goes unexplained.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/ScenarioRun.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace {

using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;

bool StartsWith(const std::string& line, const std::string& start) {
  return line.rfind(start, 0) == 0;
}

std::size_t IndexOf(const ScenarioOutcome& run, const std::string& line) {
  return static_cast<std::size_t>(std::find(run.transcript.begin(), run.transcript.end(), line) -
                                  run.transcript.begin());
}

TEST(TranscriptScenarioTest, WhatTheUserDidInMicroStationIsToldAmongWhatTheyDidInExcel) {
  const ScenarioOutcome run = RunScenarioFile("transcript-both-sides.scenario", "transcript-both-sides");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> userLines;
  for (const std::string& line : run.transcript)
    if (StartsWith(line, "MicroStation: the user ") || StartsWith(line, "Excel: the user ") ||
        StartsWith(line, "Scenario: "))
      userLines.push_back(line);
  EXPECT_EQ(userLines,
            (std::vector<std::string>{
                "MicroStation: the user keys in TESSARINE CREATE",
                "Excel: the user opens " + tessarine::test::TestWorkbook("border-styles.xlsx").string(),
                "Excel: the user activates sheet Sheet1",
                "Excel: the user selects A1:B2,C3:D4",
                "Excel: the user presses \"Range Import\"",
                "MicroStation: the user moves the cursor to 50,-20.5",
                "MicroStation: the user enters a data point at 0,0",
                "Scenario: the model holds 1 table",
                "MicroStation: the user presses reset",
                "MicroStation: the user keys in TESSARINE UPDATE TABLE",
                "MicroStation: the user picks table 1 with Ctrl held",
                "MicroStation: the user presses reset",
                "MicroStation: the user saves the design file, closes it and opens it again",
            }));
  // The key-in comes before what it brought about.
  EXPECT_LT(IndexOf(run, "MicroStation: the user keys in TESSARINE CREATE"),
            IndexOf(run, "MicroStation prompt: Starting Excel..."));
}

// The add-in's ribbon is one line at Excel's start, naming its buttons; the blank workbook the
// create command asks Excel for is said when it is made, so its closing is no riddle.
TEST(TranscriptScenarioTest, ExcelsStartSaysItsRibbonOnceAndTheWorkbookItMade) {
  const ScenarioOutcome run = RunScenarioFile("transcript-both-sides.scenario", "transcript-excel-start");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(std::count_if(run.transcript.begin(), run.transcript.end(),
                          [](const std::string& line) { return StartsWith(line, "Excel: ribbon"); }),
            1);
  EXPECT_LT(IndexOf(run, "Excel: ribbon tab \"Tessarine\": Finish, Range Import, Options, Help"),
            run.transcript.size());
  const std::size_t made = IndexOf(run, "Excel: new workbook: Book1");
  EXPECT_LT(made, IndexOf(run, "Excel: the user opens " +
                                   tessarine::test::TestWorkbook("border-styles.xlsx").string()));
  EXPECT_LT(made, IndexOf(run, "Excel: workbook closed: Book1"));
  EXPECT_LT(IndexOf(run, "Excel: workbook closed: Book1"), run.transcript.size());
}

// The lines the transcript holds in this order (others may come between them); empty when it holds
// them all, else the first it lacks.
std::string MissingInOrder(const ScenarioOutcome& run, const std::vector<std::string>& lines) {
  auto from = run.transcript.begin();
  for (const std::string& line : lines) {
    from = std::find(from, run.transcript.end(), line);
    if (from == run.transcript.end()) return line;
    ++from;
  }
  return "";
}

// What the simulator did for the user, and what the user saw MicroStation and Excel do, each said
// where it happened: files arriving and leaving, options set, controls used by their numbers, the
// button a box was closed with, the range each update reads, and a tool left waiting at the end.
TEST(TranscriptScenarioTest, TheTranscriptSaysWhatAUserSawHappen) {
  const std::string examples = std::string(TESSARINE_SOURCE_DIR) + "/examples/";
  const struct {
    std::string scenario;  // in tests/scenarios
    int exitCode;
    std::vector<std::string> lines;
  } cases[] = {
      // Both tables come from one sheet, so the product's two lines read the same: the range
      // Excel selects for each tells them apart.
      {"../../examples/update-all.scenario",
       0,
       {"Workstation: the user copies " + examples + "example.xlsx to C:\\Project\\Doors.xlsx",
        "Workstation: the user copies " + examples + "example-revised.xlsx to C:\\Project\\Doors.xlsx",
        "MicroStation: the user keys in TESSARINE UPDATE ALL",
        "MicroStation message: Updating C:\\Project\\Doors.xlsx[Doors].",
        "Excel: range selected: Doors!$A$1:$E$11",
        "MicroStation message: Updating C:\\Project\\Doors.xlsx[Doors].",
        "Excel: range selected: Doors!$A$2:$B$7"}},
      {"../../examples/place-several.scenario",
       0,
       {"User: in \"Import Multiple Ranges\": click \"Add\"", "Dialog: [Import]"}},
      {"../../examples/update-on-open.scenario",
       0,
       {"MicroStation message box: [information] MicroStation: Auto-Update is enabled.",
        "MicroStation message box: [OK]"}},
      {"split-columns.scenario", 0, {"Workstation: the user sets the option SplitRowsToColumns to 1"}},
      {"options-before-create.scenario",
       0,
       {"User: in \"Options\": click \"Place all the borders on one level\" (control 251)",
        "User: in \"Options\": type \"Grid\" into control 248",
        "User: in \"Options\": type \"5\" into control 252",
        "User: in \"Options\": click \"By Weight\" (control 239)",
        "User: in \"Options\": choose item 3 of control 260", "Dialog: [OK]"}},
      {"update-all-missing-workbook.scenario",
       0,
       {"Workstation: the user deletes " +
        (tessarine::test::SimHome() / "transcript-told" / "Documents" / "Book1.xlsx").string()}},
      // The create tool prompts for nothing of its own while the table follows the cursor.
      {"create-left-without-a-point.scenario",
       1,
       {"Excel: the user presses \"Range Import\"",
        "Scenario: the run ended while MicroStation still waited for a data point"}},
      {"update-left-without-a-pick.scenario",
       0,
       {"MicroStation: the user keys in TESSARINE UPDATE TABLE",
        "Scenario: the run ended while MicroStation still waited for an element to be picked"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    const ScenarioOutcome run = RunScenarioFile(c.scenario, "transcript-told");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_EQ(MissingInOrder(run, c.lines), "") << run.output;
  }
}

}  // namespace
