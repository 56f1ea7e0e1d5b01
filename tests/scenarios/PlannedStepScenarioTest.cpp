// Answers, dialog steps and planned failures of Excel calls wait for what comes after them: one
// that nothing used, or a dialog step that cannot be done, fails the run at its own line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/ScenarioRun.h"
#include "support/TestWorkbooks.h"

namespace {

using tessarine::test::FileBytes;
using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;
using tessarine::test::TableAttribute;

const char kHint[] =
    "an answer, a dialog step or an excel fail-call waits for what comes after it: give it before the "
    "step that opens its question or makes its call";

// What the run said on its standard error, each line without the simulator's name.
std::vector<std::string> Said(const ScenarioOutcome& run) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = run.output.substr(start, end - start);
    if (line.rfind("tessarine-sim: ", 0) == 0) lines.push_back(line.substr(15));
  }
  return lines;
}

TEST(PlannedStepScenarioTest, WhatNothingUsedFailsTheRunNamingEachLine) {
  const struct {
    const char* scenario;
    std::vector<std::string> said;
  } cases[] = {
      {"linkman-steps-after-the-pick.scenario",
       {"step at line 12 (dialog \"Link Manager\" select Sales.xlsx) was not used: it waits for the answer "
        "step at line 15 (answer \"Link Manager\" Cancel), which was not used",
        "step at line 13 (dialog \"Link Manager\" click \"Break Link\") was not used: it waits for the "
        "answer "
        "step at line 15 (answer \"Link Manager\" Cancel), which was not used",
        "step at line 14 (answer \"break this link\" Yes) was not used: no question came after it whose "
        "caption or text holds \"break this link\"",
        "step at line 15 (answer \"Link Manager\" Cancel) was not used: no question came after it whose "
        "caption or text holds \"Link Manager\"",
        kHint}},
      // The question was found, but not the choice: the buttons it offered are named.
      {"answer-choice-not-offered.scenario",
       {"step at line 3 (answer \"auto-update\" Yes) was not used: the question \"MicroStation: "
        "Auto-Update is enabled.\" offers OK, not \"Yes\"",
        kHint}},
      {"dialog-step-after-its-answer.scenario",
       {"step at line 3 (dialog \"Import Multiple Ranges\" click Add) was not used: no answer after it is "
        "for a dialog whose caption holds \"Import Multiple Ranges\"",
        kHint}},
      {"fail-call-never-made.scenario",
       {"step at line 4 (excel fail-call Value 0) was not used: step at line 5 (excel fail-call Text 3) "
        "replaced it before it came",
        "step at line 5 (excel fail-call Text 3) was not used: it waits for call 4 of Text after it, and "
        "fewer calls came",
        kHint}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    const ScenarioOutcome run = RunScenarioFile(c.scenario, "planned-unused");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_EQ(Said(run), c.said) << run.output;
    // The transcript ends the story with the same lines.
    ASSERT_GE(run.transcript.size(), c.said.size());
    for (std::size_t i = 0; i < c.said.size(); ++i)
      EXPECT_EQ(run.transcript[run.transcript.size() - c.said.size() + i], "Scenario: " + c.said[i]);
  }
}

// Steps given after the pick that opens the Link Manager do nothing: the manager closes with its
// default and the table keeps its link.
TEST(PlannedStepScenarioTest, StepsAfterTheirDialogLeaveTheTableAsItWas) {
  const ScenarioOutcome run =
      RunScenarioFile("linkman-steps-after-the-pick.scenario", "steps-after-the-pick");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_NE(TableAttribute(*tables[0], 0), nullptr);
  EXPECT_TRUE(run.TranscriptHolds("User: no answer planned for \"Link Manager\"; the default")) << run.output;
}

// A dialog step that cannot be done fails at its own line, not at the step that opened the dialog;
// the user does nothing more in the dialog, which takes its default.
TEST(PlannedStepScenarioTest, ADialogStepThatCannotBeDoneFailsAtItsOwnLine) {
  const ScenarioOutcome run =
      RunScenarioFile("dialog-control-not-there.scenario", "dialog-control-not-there");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_EQ(Said(run),
            std::vector<std::string>{
                "step at line 4 (dialog Options type 9999 5) failed: \"Options\" has no control 9999"});
  EXPECT_TRUE(run.TranscriptHolds("User: \"Options\" has no control 9999")) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("User: a dialog step failed; the default Cancel is taken")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("Excel: the user selects")) << run.output;
}

// A fragment is found in the question's text whatever the letters' case, beyond ASCII too, as
// Windows compares names: Excel's question is answered No and the workbook keeps its bytes.
TEST(PlannedStepScenarioTest, AnAnswerFindsItsQuestionInAnyLetterCase) {
  const ScenarioOutcome run = RunScenarioFile("answer-in-other-letter-case.scenario", "answer-letter-case");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.TranscriptHolds(
      "MessageBox: Microsoft Excel: Want to save your changes to '\xC3\x89t\xC3\xA9.xlsx'?"))
      << run.output;
  EXPECT_TRUE(run.TranscriptHolds("MessageBox: [No]")) << run.output;
  EXPECT_EQ(FileBytes(run.home / "drives" / "C" / "Data" / "\xC3\x89t\xC3\xA9.xlsx"),
            FileBytes(tessarine::test::TestWorkbook("border-styles.xlsx")));
}

}  // namespace
