// Scenario files that are odd or wrong: tessarine-sim refuses the bad line by its number and
// ends with an exit code, never by a signal.

#include <gtest/gtest.h>

#include <fstream>

#include "host/RunSim.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::RunSim;
using tessarine::test::SimErrors;
using tessarine::test::SimRun;

TEST(ScenarioFileTest, OddLinesAreSkippedAndBadOnesRefusedByLine) {
  const struct {
    const char* name;
    std::string text;
    int exitCode;
    std::string message;
  } cases[] = {
      {"carriage returns alone", "\r\r\n \r\t\r\nexpect tables 0\r\n", 1, "transcript:"},
      {"index beyond an int", "\r\r\ndialog Options choose 260 99999999999\n", 3, "step at line 2 ("},
      {"index naming no item",
       "keyin TESSARINE CREATE\nexcel open \"" + std::string(TESSARINE_SOURCE_DIR) +
           "/examples/example.xlsx\"\ndialog Options click 239\ndialog Options choose 260 -5\n"
           "answer Options OK\nexcel press Options\n",
       3, "\"Options\" control 260 has no item -5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = tessarine::test::SimHome() / "scenario-file";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "odd.scenario", std::ios::binary) << c.text;
    const SimRun run =
        RunSim("run '" + (folder / "odd.scenario").string() + "' --out '" + (folder / "out").string() + "'",
               SimErrors::kInOutput);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}

}  // namespace
