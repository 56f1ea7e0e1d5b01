// What tessarine-sim says of itself: help asked for goes to the standard output with exit code 0;
// arguments that name no verb get the usage on the standard error with exit code 2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/RunSim.h"

namespace {

using tessarine::test::RunSim;
using tessarine::test::SimErrors;
using tessarine::test::SimRun;

TEST(HelpTest, HelpAskedForIsPrintedAndWrongArgumentsAreRefusedWithTheUsage) {
  const struct {
    std::string arguments;
    int exitCode;
    std::vector<std::string> said;  // on the standard output when asked for, else on the error
  } cases[] = {
      {"", 2, {"tessarine-sim: say which verb to run", "  run SCENARIO --out DIR", "  dgn render FILE"}},
      {"dgn",
       2,
       {"tessarine-sim: dgn needs one of its verbs", "  dgn dump FILE", "  dgn render FILE OUT.svg"}},
      {"dgn draw x", 2, {"tessarine-sim: unknown verb dgn draw", "  dgn render FILE OUT.svg"}},
      {"draw x", 2, {"tessarine-sim: unknown verb draw", "  place WORKBOOK RANGE"}},
      {"help draw", 2, {"tessarine-sim: there is no verb draw", "  run SCENARIO"}},
      {"-h", 0, {"usage: tessarine-sim <verb>", "  excel dump WORKBOOK", "\"tessarine-sim help run\""}},
      {"--help", 0, {"usage: tessarine-sim <verb>", "  registry dump"}},
      {"help", 0, {"usage: tessarine-sim <verb>", "  dgn dump FILE"}},
      {"dgn --help", 0, {"usage: tessarine-sim dgn <verb>", "  dgn render FILE OUT.svg"}},
      {"help dgn dump", 0, {"  dgn dump FILE  print the design file as JSON"}},
      {"run --help",
       0,
       {"usage: tessarine-sim run SCENARIO --out DIR", "Steps:\n", "  keyin WORDS...", "  excel press LABEL",
        "  expect elements N", "TESSARINE_SIM_HOME", "TESSARINE_TRANSCRIPT", "Exit codes:\n",
        "  2  nothing was run", "a quote not closed", "  3  a step failed"}},
      {"help run", 0, {"usage: tessarine-sim run SCENARIO --out DIR", "Steps:\n"}},
      {"run scenario.txt -h", 0, {"usage: tessarine-sim run SCENARIO --out DIR", "Steps:\n"}},
      {"place --help",
       0,
       {"usage: tessarine-sim place WORKBOOK RANGE --out DIR [--at X,Y]", "TESSARINE_SIM_HOME",
        "Exit codes:\n", "  1  the run ended without a table"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Help needs no workstation: it is given where there is no home folder at all.
    const std::string noHome = "env -u HOME -u TESSARINE_SIM_HOME TMPDIR=/nonexistent/temporary";
    const SimRun out = RunSim(c.arguments, SimErrors::kDropped, noHome);
    const SimRun all = RunSim(c.arguments, SimErrors::kInOutput, noHome);
    EXPECT_EQ(out.exitCode, c.exitCode) << all.out;
    EXPECT_EQ(out.out.empty(), c.exitCode != 0) << all.out;
    for (const std::string& said : c.said)
      EXPECT_NE(all.out.find(said), std::string::npos) << said << "\n" << all.out;
  }
}

// A wrong argument of place is named, with the exit code of wrong use, before anything runs.
TEST(HelpTest, APlaceArgumentThatIsNoneIsNamed) {
  const std::string book = "'" + std::string(TESSARINE_SOURCE_DIR) + "/examples/example.xlsx'";
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {book + " Doors!A1:B2 --at 10", "tessarine-sim: --at must be X,Y with finite numbers, not \"10\"\n"},
      {book + " Doors!A1:B2 --at inf,0",
       "tessarine-sim: --at must be X,Y with finite numbers, not \"inf,0\"\n"},
      {book + " Doors!A1:B2 --at 1,nan",
       "tessarine-sim: --at must be X,Y with finite numbers, not \"1,nan\"\n"},
      {book + " Doors!A1:B2 --at ,1", "tessarine-sim: --at must be X,Y with finite numbers, not \",1\"\n"},
      {book + " Doors!A1:B2 --at 1,", "tessarine-sim: --at must be X,Y with finite numbers, not \"1,\"\n"},
      {book + " Doors!A1:", "tessarine-sim: RANGE \"Doors!A1:\": "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto out = tessarine::test::SimHome() / "place-arguments";
    const SimRun run = RunSim("place " + c.arguments + " --out '" + out.string() + "'", SimErrors::kInOutput);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_EQ(run.out.rfind(c.message, 0), 0u) << run.out;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
