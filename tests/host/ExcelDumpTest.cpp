/*
 * Runs "excel dump" on test workbooks and checks its output: one JSON object per line, cells of
 * the range first and then the sheet's shapes. RunDump keeps every line, even one that fails to
 * parse, so line indexes match the output, and allJson records whether any line failed. Exit code
 * 2 is checked for missing arguments and 1 for an unopenable workbook, sheet or range. The last
 * test requires every workbook of the shared corpus to dump cleanly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/RunSim.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace {

// exitCode stays -1 unless RunDump sets it. allJson starts true and turns false at the first line
// that does not parse.
struct DumpRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;
  bool allJson = true;
};

// Standard error is dropped by RunSim's default, so the lines here come from standard output only.
DumpRun RunDump(const std::string& arguments) {
  const tessarine::test::SimRun sim = tessarine::test::RunSim("excel dump " + arguments);
  DumpRun run;
  run.exitCode = sim.exitCode;
  std::istringstream in(sim.out);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a line that does not parse gives a discarded value instead of throwing.
    // It is still stored so that the count and positions stay right.
    auto json = nlohmann::json::parse(line, nullptr, false);
    run.allJson = run.allJson && !json.is_discarded();
    run.lines.push_back(json);
  }
  return run;
}

// The single quotes keep a path that contains spaces as one shell word.
std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

TEST(ExcelDump, PrintsTheUsedRangeOfTheFirstSheetThenTheShapes) {
  const DumpRun run = RunDump(Quoted(tessarine::test::TestWorkbook("shapes.xlsx")));
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_TRUE(run.allJson);
  ASSERT_EQ(run.lines.size(), 6u);  // the sheet has no cells: A1, then five shapes
  EXPECT_EQ(run.lines[0]["address"], "$A$1");
  EXPECT_EQ(run.lines[1]["shape"], "Oval 1");
  EXPECT_EQ(run.lines[4]["text"], "a text in a box");
  EXPECT_EQ(run.lines[5]["shape"], "Oval 5");
}

TEST(ExcelDump, PrintsTheRequestedRangeOfANamedSheet) {
  const DumpRun run =
      RunDump(Quoted(tessarine::test::TestWorkbook("bold-and-italic.xlsx")) + " 'Sheet1!A1:B2'");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 4u);
  const auto& a1 = run.lines[0];
  EXPECT_EQ(a1["address"], "$A$1");
  EXPECT_EQ(a1["text"], "Foo");
  EXPECT_EQ(a1["type"], "text");
  EXPECT_EQ(a1["font"]["bold"], true);
  EXPECT_EQ(a1["interior"]["colorIndex"], -4142);
  EXPECT_EQ(a1["borders"]["top"]["lineStyle"], -4142);
  EXPECT_EQ(a1["mergeArea"], "$A$1");
  EXPECT_EQ(a1["width"], 48.0);
  EXPECT_EQ(run.lines[1]["address"], "$B$1");
  EXPECT_EQ(run.lines[2]["address"], "$A$2");
  EXPECT_EQ(run.lines[2]["font"]["italic"], true);
}

TEST(ExcelDump, RefusesWhatItCannotRead) {
  EXPECT_EQ(RunDump("").exitCode, 2);
  EXPECT_EQ(RunDump("'" + (tessarine::test::SimHome() / "missing.xlsx").string() + "'").exitCode, 1);
  const std::string book = Quoted(tessarine::test::TestWorkbook("merged-block.xlsx"));
  // This range is read without error, so the exit code 1 in the next two checks comes from the
  // sheet or range part alone.
  EXPECT_EQ(RunDump(book + " 'Sheet1!B2'").exitCode, 0);  // the workbook itself is read
  EXPECT_EQ(RunDump(book + " 'NoSheet!A1'").exitCode, 1);
  EXPECT_EQ(RunDump(book + " 'Sheet1!ZZZZ'").exitCode, 1);
}

TEST(ExcelDump, EveryCorpusWorkbookDumps) {
  TESSARINE_NEEDS_SHARED_DIR();
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(tessarine::test::SharedDir() / "testdata" / "xlsx")) {
    const auto ext = entry.path().extension();
    // Only .xlsx and .xlsm files are run and counted; anything else in the folder is skipped.
    if (ext != ".xlsx" && ext != ".xlsm") continue;
    const DumpRun run = RunDump("'" + entry.path().string() + "'");
    EXPECT_EQ(run.exitCode, 0) << entry.path();
    EXPECT_TRUE(run.allJson) << entry.path();
    EXPECT_FALSE(run.lines.empty()) << entry.path();
    ++files;
  }
  // The count pins the size of the corpus, so adding or removing a workbook means changing this
  // number.
  EXPECT_EQ(files, 71);
}

}  // namespace
