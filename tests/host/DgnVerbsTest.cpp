// tessarine-sim dgn dump and dgn render on design files saved by the MicroStation stand-in.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "DgnPlatform/DgnFileJson.h"
#include "host/RunSim.h"
#include "support/FreshSimHome.h"

namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using tessarine::test::RunSim;
using tessarine::test::SimErrors;
using tessarine::test::SimRun;

// Each test starts from a design file whose default model holds one line element from (0,0) to
// (100,50), saved as JSON before the test body runs. The tests compare what the tool prints or
// draws against this in-memory m_file.
class DgnVerbsTest : public ::testing::Test {
 protected:
  std::filesystem::path m_path = tessarine::test::SimHome() / "drawing.json";
  DgnFile m_file{L"drawing.dgn"};

  void SetUp() override {
    MSElementDescr line;
    line.type = LINE_ELM;
    line.points = {DPoint3d::From(0, 0), DPoint3d::From(100, 50)};
    // A null return means the element was not added; a fatal assertion in SetUp stops it there,
    // and gtest then skips the test body.
    ASSERT_NE(m_file.GetDefaultModel()->AddElement(line), nullptr);
    WString error;
    // Save reports its reason through error, which is not printed, so a failure here shows only
    // the result code.
    ASSERT_EQ(DgnFileJson::Save(m_file, m_path, error), SUCCESS);
  }
};

TEST_F(DgnVerbsTest, DumpPrintsTheDesignFileAsJson) {
  // The path is single-quoted because RunSim passes the whole line to a shell. Standard error is
  // merged into out, so the exact comparison below also proves the dump writes nothing else.
  SimRun run = RunSim("dgn dump '" + m_path.string() + "'", SimErrors::kInOutput);
  EXPECT_EQ(run.exitCode, 0);
  // The printed text must equal, byte for byte, the JSON that DgnFileJson would write for the same
  // file.
  EXPECT_EQ(run.out, DgnFileJson::ToText(m_file));
}

TEST_F(DgnVerbsTest, RenderWritesAnSvgPicture) {
  std::filesystem::path svg = tessarine::test::SimHome() / "drawing.svg";
  SimRun run = RunSim("dgn render '" + m_path.string() + "' '" + svg.string() + "'", SimErrors::kInOutput);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  std::ifstream in(svg);
  std::stringstream text;
  text << in.rdbuf();
  // The line's ends are mapped into picture coordinates with y turned downward. x goes 0→20 and
  // 100→1580, so 15.6 pixels per unit. y goes 0→800 and 50→20, which is the same 15.6 scale,
  // inverted.
  EXPECT_NE(text.str().find("<polyline points=\"20,800 1580,20\""), std::string::npos) << text.str();
}

// A picture named without a folder is written in the folder the run starts in.
TEST_F(DgnVerbsTest, RenderWritesAPictureNamedWithoutAFolder) {
  std::filesystem::path folder = tessarine::test::SimHome() / "here";
  std::filesystem::create_directories(folder);
  // The environment argument is put before the command, so "cd … &&" makes the shell enter the
  // folder first and the bare name resolves there.
  SimRun run = RunSim("dgn render '" + m_path.string() + "' drawing.svg", SimErrors::kInOutput,
                      "cd '" + folder.string() + "' &&");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_GT(std::filesystem::file_size(folder / "drawing.svg"), 0u);
}

// A picture whose name is as long as the folder allows (255 bytes) is written, and written over.
TEST_F(DgnVerbsTest, RenderWritesAPictureOfTheLongestName) {
  std::filesystem::path folder = tessarine::test::SimHome() / "long";
  std::filesystem::create_directories(folder);
  // 251 'p' characters plus ".svg" make a name of exactly 255 bytes.
  std::filesystem::path svg = folder / (std::string(251, 'p') + ".svg");
  // The second run finds the picture already there and must replace it.
  for (int time = 0; time < 2; ++time) {
    SimRun run = RunSim("dgn render '" + m_path.string() + "' '" + svg.string() + "'", SimErrors::kInOutput);
    EXPECT_EQ(run.exitCode, 0) << run.out;
  }
  EXPECT_GT(std::filesystem::file_size(svg), 0u);
  // Only the picture is left in the folder, so writing over it leaves no second file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
}

TEST_F(DgnVerbsTest, DamagedOrMissingFilesAndWrongArgumentsFail) {
  std::filesystem::path damaged = tessarine::test::SimHome() / "damaged.json";
  // Only the first 100 characters of the saved text are kept, which makes the file fail to parse
  // as JSON.
  std::ofstream(damaged) << DgnFileJson::ToText(m_file).substr(0, 100);
  struct Case {
    std::string arguments;
    int exitCode;
    std::string message;
  };
  // Exit code 1 is for a file that cannot be read or written, and 2 is for a wrong argument count.
  // Each message only has to appear somewhere in the output.
  for (const Case& c : {Case{"dgn dump '" + damaged.string() + "'", 1, "not a JSON document"},
                        Case{"dgn dump '" + (m_path.string() + ".absent") + "'", 1, "cannot open"},
                        Case{"dgn render '" + damaged.string() + "' out.svg", 1, "not a JSON document"},
                        Case{"dgn render '" + m_path.string() + "' /absent/folder/out.svg", 1,
                             "cannot write /absent/folder/out.svg: No such file or directory"},
                        Case{"dgn dump", 2, "usage: tessarine-sim dgn dump FILE"},
                        Case{"dgn render '" + m_path.string() + "'", 2, "usage: tessarine-sim dgn render"}}) {
    SimRun run = RunSim(c.arguments, SimErrors::kInOutput);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.arguments << "\n" << run.out;
  }
}

}  // namespace
