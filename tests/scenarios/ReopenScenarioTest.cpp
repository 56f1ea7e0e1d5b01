// The design file saved and opened again while a tool of the application waits for a point or a
// pick, through the real tessarine-sim: the tool ends with the file, as MicroStation ends it, a
// running session ends with it (Excel asking to save what the user changed), the next input
// reaches no tool, and the file opened again holds what was placed before, which the next
// command works on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/ScenarioRun.h"

namespace {

using namespace Bentley::DgnPlatform;
using tessarine::test::Holds;
using tessarine::test::LinkField;
using tessarine::test::LinkFieldOf;
using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;
using tessarine::test::TableAttribute;
using tessarine::test::TextsOf;

constexpr char kReopened[] = "MicroStation: the user saves the design file, closes it and opens it again";
constexpr char kToolEnds[] = "MicroStation: the active tool ends with its design file";
constexpr char kNoTool[] = "MicroStation: the data point reached no tool";
constexpr char kExcelQuits[] = "Excel: Excel quits";

struct ExpectedTable {
  std::wstring range;
  std::wstring text;  // among the table's texts
  double x;           // where it lies, master units
  double y;
};

struct Case {
  const char* scenario;
  int exitCode;
  // What the transcript tells from the reopening on, in this order; the tool's end comes first.
  std::vector<std::string> afterReopening;
  // What it never tells from the reopening on.
  std::vector<std::string> never;
  std::vector<ExpectedTable> tables;
};

// The transcript's lines from the first reopening on.
std::vector<std::string> LinesFromReopening(const ScenarioOutcome& run) {
  std::vector<std::string> lines;
  bool reopened = false;
  for (const std::string& line : run.transcript) {
    reopened = reopened || line == kReopened;
    if (reopened) lines.push_back(line);
  }
  return lines;
}

// Each fragment is held by a line after the one that held the fragment before it.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
  auto from = lines.begin();
  for (const std::string& fragment : fragments) {
    from = std::find_if(from, lines.end(),
                        [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    ASSERT_NE(from, lines.end()) << "missing, or out of order: " << fragment;
    ++from;
  }
}

void ExpectTables(const ScenarioOutcome& run, const std::vector<ExpectedTable>& expected) {
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), expected.size());
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  for (std::size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE("table " + std::to_string(i + 1));
    const XAttribute* link = TableAttribute(*tables[i], 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(LinkFieldOf(link->data, LinkField::kRange), expected[i].range);
    EXPECT_TRUE(Holds(TextsOf(*tables[i]), expected[i].text));
    EXPECT_DOUBLE_EQ(tables[i]->cellTransform->form3d[0][3], expected[i].x * uor);
    EXPECT_DOUBLE_EQ(tables[i]->cellTransform->form3d[1][3], expected[i].y * uor);
  }
}

void ExpectRun(const Case& c) {
  const ScenarioOutcome run = RunScenarioFile(c.scenario, c.scenario);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
  const std::vector<std::string> lines = LinesFromReopening(run);
  ASSERT_GE(lines.size(), 2u) << run.output;
  // Nothing comes between the reopening and the tool's end.
  EXPECT_EQ(lines[1], kToolEnds);
  ExpectInOrder(lines, c.afterReopening);
  for (const std::string& fragment : c.never)
    for (const std::string& line : lines) EXPECT_EQ(line.find(fragment), std::string::npos) << line;
  ExpectTables(run, c.tables);
  // The session has ended: Excel would load no add-in of a session that outlived its file.
  EXPECT_EQ(run.RegistryDword("Software\\Microsoft\\Office\\Excel\\Addins\\TessarineMSCE.XTSAddinMS",
                              "LoadBehavior"),
            0);
}

TEST(ReopenScenarioTest, TheWaitingToolEndsWithItsDesignFileAndTheSessionWithIt) {
  const std::string save = "MessageBox: Microsoft Excel: Want to save your changes to 'Book1.xlsx'?";
  const Case cases[] = {
      // The create tool holds the drawn table for its placing point; a new create places anew.
      {"reopen-waiting-for-point.scenario",
       0,
       {kReopened, kToolEnds, "the user enters a data point at 0,0", kNoTool, "keys in TESSARINE CREATE"},
       {},
       {{L"$B$2:$D$6", L"Foo", 10, 20}}},
      // The create tool waits for the user in Excel.
      {"reopen-waiting-for-excel.scenario", 1, {kReopened, kToolEnds, kExcelQuits, kNoTool}, {}, {}},
      // The create tool holds the first column corner of a split table.
      {"reopen-between-corners.scenario",
       1,
       {kReopened, kToolEnds, "the user enters a data point at 300,-100", kNoTool},
       {},
       {}},
      // The create tool has placed the first of three areas and holds the next.
      {"reopen-between-tables.scenario",
       0,
       {kReopened, kToolEnds, "the user enters a data point at 100,0", kNoTool},
       {},
       {{L"$A$1:$B$2", L"THIN", 0, 0}}},
      // The place-several tool has placed the first of three listed ranges, Excel kept open.
      {"reopen-placing-several.scenario",
       0,
       {kReopened, kToolEnds, kExcelQuits, "the user enters a data point at 10,50", kNoTool},
       {},
       {{L"$A$1:$B$2", L"Flag", 10, 100}}},
      // The user edits a table in Excel: what was typed is saved, and a new edit draws it.
      {"reopen-during-edit.scenario",
       0,
       {kReopened, kToolEnds, save, "MessageBox: [Yes]", kExcelQuits, "the user picks table 1", kNoTool,
        "keys in TESSARINE EDIT", "the user presses \"Range Import\"", kExcelQuits},
       {"no answer planned"},
       {{L"$A$1", L"after", 0, 0}}},
      // The edit tool waits for a table to be picked.
      {"reopen-edit-picking.scenario",
       0,
       {kReopened, kToolEnds, "the user picks table 1", kNoTool},
       {"Excel starts"},
       {{L"$B$2:$D$6", L"Foo", 0, 0}}},
      // The update and Manage Link tools hold a picked table and wait for more.
      {"reopen-update-picking.scenario",
       0,
       {kReopened, kToolEnds, "the user enters a data point at 500,500", kNoTool},
       {"Select 1 tables.", "Preparing for table update"},
       {{L"$B$2:$D$6", L"Foo", 0, 0}}},
      {"reopen-linkman-picking.scenario",
       0,
       {kReopened, kToolEnds, "the user enters a data point at 500,500", kNoTool},
       {"Select 1 tables.", "Link Manager"},
       {{L"$B$2:$D$6", L"Foo", 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    ExpectRun(c);
  }
}

}  // namespace
