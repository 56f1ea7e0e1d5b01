// Where a run of tessarine-sim puts the files the user names: into a folder the user may write but
// not list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DgnPlatform/DgnFileJson.h"
#include "host/RunSim.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"
#include "support/UnlistableFolder.h"

namespace {

using tessarine::test::FileText;
using tessarine::test::RunSim;
using tessarine::test::SimErrors;
using tessarine::test::SimRun;

std::string Quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

// Runs the scenario `steps` of `folder`, the run's files going to its "out".
SimRun RunSteps(const std::filesystem::path& folder, const std::string& steps,
                const std::string& prefix = "") {
  std::ofstream(folder / "steps.scenario") << steps;
  return RunSim(
      "run '" + (folder / "steps.scenario").string() + "' --out '" + (folder / "out").string() + "'",
      SimErrors::kInOutput, prefix);
}

// The number of tables a saved design file holds; -1 when it cannot be read.
int TablesIn(const std::filesystem::path& path) {
  Bentley::WString error;
  const auto file = Bentley::DgnPlatform::DgnFileJson::Load(path, error);
  if (!file) return -1;
  int tables = 0;
  for (Bentley::DgnPlatform::ElementRefP element : file->GetDefaultModel()->GetElements())
    if (element->GetElementDescrCP()->type == Bentley::DgnPlatform::CELL_HEADER_ELM) ++tables;
  return tables;
}

// In folders the user may write but not list, the picture of an import and the design file saved
// are written and taken as saved: the picture is attached, and the run goes on past the save.
TEST(UsersFilesTest, PicturesAndDesignFilesAreSavedInFoldersThatCannotBeListed) {
  TESSARINE_NEEDS_UNLISTABLE_FOLDERS();
  const auto folder = tessarine::test::SimHome() / "unlistable";
  const auto pictures = folder / "pictures";
  const auto designs = folder / "designs";
  std::filesystem::create_directories(folder / "out");
  ASSERT_TRUE(tessarine::test::MakeUnlistable(pictures));
  ASSERT_TRUE(tessarine::test::MakeUnlistable(designs));

  const SimRun run = RunSteps(folder,
                              "registry Software\\Norvo\\TessarineMS PicturesFolder " + Quoted(pictures) +
                                  "\n"
                                  "keyin TESSARINE CREATE\n"
                                  "excel open " +
                                  Quoted(tessarine::test::TestWorkbook("picture.xlsx")) +
                                  "\n"
                                  "excel select Sheet1!A1:F12\n"
                                  "excel press \"Range Import\"\n"
                                  "point 0,0\n"
                                  "expect rasters 1\n"
                                  "design save " +
                                  Quoted(designs / "saved.dgn.json") +
                                  "\n"
                                  "expect tables 1\n",
                              tessarine::test::UnlistingCommandPrefix());
  ASSERT_TRUE(tessarine::test::MakeListable(pictures));
  ASSERT_TRUE(tessarine::test::MakeListable(designs));

  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::string transcript = FileText(folder / "out" / "transcript.txt");
  EXPECT_EQ(transcript.find("Failed to save the picture file"), std::string::npos) << transcript;
  EXPECT_EQ(FileText(pictures / "picture_pic 1.png").rfind("\x89PNG\r\n\x1a\n", 0), 0u);
  EXPECT_EQ(TablesIn(designs / "saved.dgn.json"), 1);
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(pictures), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(designs), std::filesystem::directory_iterator()), 1);
}

}  // namespace
