// The transcript tells the user's road from both sides: what the user did in MicroStation among
// what they did in Excel, each where it happened, and nothing that goes unexplained.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/ScenarioRun.h"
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

}  // namespace
