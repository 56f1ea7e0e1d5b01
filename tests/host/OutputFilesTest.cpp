// The files a run writes: when one cannot be written, the run fails and says why.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/RunSim.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::RunSim;
using tessarine::test::SimErrors;
using tessarine::test::SimRun;

// The arguments that place a range of the bundled example's sheet Doors, writing to `out`.
std::string PlaceDoors(const std::string& range, const std::filesystem::path& out) {
  return "place '" + std::string(TESSARINE_SOURCE_DIR) + "/examples/example.xlsx' 'Doors!" + range +
         "' --out '" + out.string() + "'";
}

TEST(OutputFilesTest, ATranscriptThatCannotBeWrittenIsNamedWithTheReason) {
  const auto out = tessarine::test::SimHome() / "out";
  std::filesystem::create_directories(out / "transcript.txt");
  const SimRun run = RunSim(PlaceDoors("A1:B2", out), SimErrors::kInOutput);
  EXPECT_EQ(run.exitCode, 3) << run.out;
  EXPECT_NE(run.out.find("cannot write " + (out / "transcript.txt").string() + ": Is a directory"),
            std::string::npos)
      << run.out;
}

// A drawing or picture that cannot be written takes nothing else with it: the transcript, the
// record of what the user was shown, is still written beside it.
TEST(OutputFilesTest, TheTranscriptIsWrittenWhateverBecomesOfTheDrawing) {
  for (const char* blocked : {"drawing.dgn.json", "drawing.svg"}) {
    SCOPED_TRACE(blocked);
    const auto out = tessarine::test::SimHome() / "blocked" / blocked;
    std::filesystem::create_directories(out / blocked);
    const SimRun run = RunSim(PlaceDoors("A1:B2", out), SimErrors::kInOutput);
    EXPECT_EQ(run.exitCode, 3) << run.out;
    EXPECT_NE(run.out.find("tessarine-sim: cannot write " + (out / blocked).string() + ": Is a directory\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("transcript:  " + (out / "transcript.txt").string()), std::string::npos)
        << run.out;
    EXPECT_NE(tessarine::test::FileText(out / "transcript.txt").find("Range Import"), std::string::npos);
  }
}

// A folder that cannot be made or written fails every file alike: it is named once, as the
// argument it is, before the run (nothing reaches the transcript), not after it.
TEST(OutputFilesTest, AnOutputFolderThatCannotBeUsedIsRefusedBeforeTheRun) {
  const auto folder = tessarine::test::SimHome() / "unusable-out";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "a-file") << "a file\n";
  const struct {
    std::filesystem::path out;
    std::string reason;
  } cases[] = {
      {folder / "a-file" / "out", "Not a directory"},
      {folder / std::string(300, 'o') / "out", "File name too long"},
  };
  const auto transcript = folder / "transcript.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out.string());
    const SimRun run = RunSim(PlaceDoors("A1:B2", c.out), SimErrors::kInOutput,
                              "TESSARINE_TRANSCRIPT='" + transcript.string() + "'");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_EQ(run.out, "tessarine-sim: --out " + c.out.string() + " cannot be used (" + c.reason + ")\n");
    EXPECT_FALSE(std::filesystem::exists(transcript));
  }
}

TEST(OutputFilesTest, ARunStoppedByTheFileSizeLimitKeepsTheEarlierFilesAndSaysWhy) {
  const auto out = tessarine::test::SimHome() / "limited";
  const std::string place = PlaceDoors("A1:E11", out);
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

// A run writes its files over the earlier ones as the user keeps them: a drawing kept private stays
// so.
TEST(OutputFilesTest, ARunKeepsThePermissionsOfTheFilesItReplaces) {
  const auto out = tessarine::test::SimHome() / "kept";
  const std::string place = PlaceDoors("A1:E11", out);
  ASSERT_EQ(RunSim(place).exitCode, 0);
  const struct {
    const char* name;
    mode_t mode;
  } files[] = {{"drawing.dgn.json", 0600}, {"drawing.svg", 0640}, {"transcript.txt", 0444}};
  for (const auto& file : files) ASSERT_EQ(chmod((out / file.name).c_str(), file.mode), 0);

  const SimRun run = RunSim(place, SimErrors::kInOutput);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  for (const auto& file : files) {
    struct stat written {};
    ASSERT_EQ(stat((out / file.name).c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, file.mode) << file.name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()),
            3);
}

}  // namespace
