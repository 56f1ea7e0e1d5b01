// A design file or picture whose writing stops halfway (here at a file-size limit) leaves the
// earlier file as it was, and no partial file beside it.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnSvgRenderer.h"
#include "SampleDrawing.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"
#include "support/KilledSave.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

struct WriteCase {
  const char* name;
  std::function<StatusInt(DgnFile const&, std::filesystem::path const&, WString&)> write;
};

void PrintTo(WriteCase const& c, std::ostream* out) {
  *out << c.name;
}

// Writes in a child process whose files may not grow past `limit` bytes; true when the write
// reported its failure.
bool WriteFailsUnderLimit(WriteCase const& c, DgnFile const& file, std::filesystem::path const& path,
                          rlim_t limit) {
  pid_t child = fork();
  if (child == 0) {
    // Past the limit a write fails instead of the process being stopped by the signal.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit size{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(2);
    WString error;
    _exit(c.write(file, path, error) == ERROR && !error.empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class FailedWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FailedWriteTest, LeavesTheEarlierFileByteForByte) {
  std::unique_ptr<DgnFile> sample = MakeSampleDrawing(SimHome() / "picture.png");
  std::filesystem::path folder = SimHome() / "out";
  std::filesystem::create_directories(folder);
  std::filesystem::path path = folder / "drawing";
  std::string earlier(3000, 'e');
  std::ofstream(path, std::ios::binary) << earlier;

  EXPECT_TRUE(WriteFailsUnderLimit(GetParam(), *sample, path, 1024));
  EXPECT_EQ(FileText(path), earlier);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);

  // With room, the write replaces the file whole.
  WString error;
  ASSERT_EQ(GetParam().write(*sample, path, error), SUCCESS);
  EXPECT_NE(FileText(path), earlier);
  EXPECT_GT(FileText(path).size(), 1024u);
}

// A writer killed halfway (at a write past the limit, or once whole at its rename) leaves the
// earlier file, and the next write leaves nothing of it beside the file: 80 kills of a large
// drawing's saves once left a temporary for every tenth.
TEST_P(FailedWriteTest, AKilledWriteLeavesNothingBeside) {
  std::unique_ptr<DgnFile> sample = MakeSampleDrawing(SimHome() / "picture.png");
  std::filesystem::path folder = SimHome() / "out";
  std::filesystem::create_directories(folder);
  // A name as long as the folder allows.
  std::filesystem::path path = folder / (std::string(255 - 9, 'd') + ".dgn.json");
  std::string earlier(3000, 'e');
  std::ofstream(path, std::ios::binary) << earlier;
  WString error;

  for (int kill = 0; kill < 4; ++kill) {
    EXPECT_TRUE(KilledAtAWrite(1024, [&] { GetParam().write(*sample, path, error); }));
    EXPECT_TRUE(KilledAtTheRename([&] { GetParam().write(*sample, path, error); }));
  }
  EXPECT_EQ(FileText(path), earlier);
  ASSERT_EQ(GetParam().write(*sample, path, error), SUCCESS);
  EXPECT_GT(FileText(path).size(), 1024u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
}

INSTANTIATE_TEST_SUITE_P(Writers, FailedWriteTest,
                         ::testing::Values(WriteCase{"DesignFile", &DgnFileJson::Save},
                                           WriteCase{"Picture", &DgnSvgRenderer::RenderToFile}),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessarine::test
