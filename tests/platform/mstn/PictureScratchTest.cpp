// A picture written to a file is painted onto a scratch file of its own first: a link planted
// where a scratch file might go is never followed, and two renders to one target never share one.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "DgnPlatform/DgnSvgRenderer.h"
#include "SampleDrawing.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

class PictureScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Enough lines for a body of several pieces, so that renders at once overlap.
    for (int i = 0; i < 5000; ++i) {
      MSElementDescr line;
      line.type = LINE_ELM;
      line.points = {DPoint3d::From(i, 0), DPoint3d::From(i, 1000 + i)};
      ASSERT_NE(m_sample->GetDefaultModel()->AddElement(std::move(line)), nullptr);
    }
    WString error;
    ASSERT_EQ(DgnSvgRenderer::RenderModel(*m_sample, *m_sample->GetDefaultModel(), m_expected, error),
              SUCCESS);
  }

  std::unique_ptr<DgnFile> m_sample = MakeSampleDrawing(SimHome() / "picture.png");
  std::filesystem::path m_target = SimHome() / "drawing.svg";
  std::string m_expected;
};

TEST_F(PictureScratchTest, ALinkPlantedBesideThePictureIsNotFollowed) {
  std::filesystem::path elsewhere = SimHome() / "elsewhere.txt";
  std::ofstream(elsewhere) << "kept";
  for (char const* name : {"drawing.svg.body~", "drawing.svg.~", "drawing.svg.tmp"})
    std::filesystem::create_symlink(elsewhere, SimHome() / name);
  WString error;
  ASSERT_EQ(DgnSvgRenderer::RenderToFile(*m_sample, m_target, error), SUCCESS);
  EXPECT_EQ(FileText(m_target), m_expected);
  EXPECT_EQ(FileText(elsewhere), "kept");
}

// Two processes render two drawings to one target at once, again and again: the picture left is
// the whole picture of one of them.
TEST_F(PictureScratchTest, TwoRendersToOneTargetEachWriteAWholePicture) {
  std::unique_ptr<DgnFile> other = MakeSampleDrawing(SimHome() / "picture.png");
  std::string otherExpected;
  WString error;
  ASSERT_EQ(DgnSvgRenderer::RenderModel(*other, *other->GetDefaultModel(), otherExpected, error), SUCCESS);
  for (int trial = 0; trial < 30; ++trial) {
    pid_t renders[2];
    for (int i = 0; i < 2; ++i) {
      renders[i] = fork();
      if (renders[i] == 0)
        _exit(DgnSvgRenderer::RenderToFile(i == 0 ? *m_sample : *other, m_target, error) == SUCCESS ? 0 : 1);
    }
    for (pid_t render : renders) {
      int status = 0;
      waitpid(render, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trial;
    }
    std::string written = FileText(m_target);
    ASSERT_TRUE(written == m_expected || written == otherExpected)
        << trial << ": " << written.size() << " bytes";
  }
}

}  // namespace
}  // namespace tessarine::test
