// The user's road through the Import Multiple Ranges list, run by tessarine-sim: rows added from a
// browsed workbook, a copy refused, the list saved to a file, a row removed and the file loaded
// back; the list file and the registry rows are what the user listed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenarios/ScenarioRun.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace {

using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ImportMultipleListScenarioTest, RowsAddedSavedRemovedAndLoadedBackThenCancelled) {
  const ScenarioOutcome run = RunScenarioFile("import-multiple-list.scenario", "import-multiple-list");
  // Cancelled: nothing is imported or placed.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("failed")) << run.output;
  // Excel ran only for the listing of the workbook's sheets.
  EXPECT_TRUE(run.TranscriptHolds("Excel: Excel quits")) << run.output;
  const std::string book = tessarine::test::TestWorkbook("sheet-visibility.xlsx").string();
  EXPECT_EQ(Read(run.home / "ranges.tsxls"), book + "*Visible*A1:B2\r\n" + book + "*Visible*C3:D4\r\n");
  // The registry keeps the loaded rows for the next opening.
  const std::string registry = Read(run.home / "registry.json");
  EXPECT_NE(registry.find("MultiImportList"), std::string::npos);
  EXPECT_NE(registry.find("*Visible*A1:B2"), std::string::npos);
  EXPECT_NE(registry.find("*Visible*C3:D4"), std::string::npos);
}

}  // namespace
