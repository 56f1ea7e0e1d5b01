// The files a run writes: when one cannot be written, the run fails and says why.

#include <gtest/gtest.h>

#include "host/RunSim.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::RunSim;
using tessarine::test::SimErrors;
using tessarine::test::SimRun;

TEST(OutputFilesTest, ATranscriptThatCannotBeWrittenIsNamedWithTheReason) {
  const auto out = tessarine::test::SimHome() / "out";
  std::filesystem::create_directories(out / "transcript.txt");
  const SimRun run = RunSim("place '" + std::string(TESSARINE_SOURCE_DIR) +
                                "/examples/example.xlsx' 'Doors!A1:B2' --out '" + out.string() + "'",
                            SimErrors::kInOutput);
  EXPECT_EQ(run.exitCode, 3) << run.out;
  EXPECT_NE(run.out.find("cannot write " + (out / "transcript.txt").string() + ": Is a directory"),
            std::string::npos)
      << run.out;
}

}  // namespace
