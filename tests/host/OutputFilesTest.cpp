// The files a run writes: when one cannot be written, the run fails and says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "host/RunSim.h"
#include "support/FileText.h"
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

TEST(OutputFilesTest, ARunStoppedByTheFileSizeLimitKeepsTheEarlierFilesAndSaysWhy) {
  const auto out = tessarine::test::SimHome() / "limited";
  const std::string place = "place '" + std::string(TESSARINE_SOURCE_DIR) +
                            "/examples/example.xlsx' 'Doors!A1:E11' --out '" + out.string() + "'";
  ASSERT_EQ(RunSim(place).exitCode, 0);
  const std::string drawing = tessarine::test::FileText(out / "drawing.dgn.json");
  ASSERT_GT(drawing.size(), 8192u);

  const SimRun run = RunSim(place, SimErrors::kInOutput, "ulimit -f 8;");
  EXPECT_EQ(run.exitCode, 3) << run.out;
  EXPECT_NE(run.out.find(": File too large"), std::string::npos) << run.out;
  EXPECT_EQ(tessarine::test::FileText(out / "drawing.dgn.json"), drawing);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()),
            3);
}

}  // namespace
