// Where a run of tessarine-sim puts the files the user names: through a link to where the user
// keeps them, and into a folder the user may write but not list.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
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

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The design file saved, the files of the run and the workbook saved in Excel are the user's: each
// link among them stays, and the file it leads to is written whole, keeping its permissions. The
// design file the simulator keeps for itself under a name it picked replaces a link planted there.
TEST(UsersFilesTest, TheUsersFilesAreSavedThroughLinksWhereTheUserKeepsThem) {
  const auto folder = tessarine::test::SimHome() / "links";
  const auto kept = folder / "kept";
  std::filesystem::create_directories(kept);
  std::filesystem::create_directories(folder / "out");
  std::filesystem::create_directories(folder / "saved");
  std::filesystem::create_directories(folder / "books");
  const std::map<std::string, std::filesystem::path> links = {
      {"design.dgn.json", folder / "saved" / "design.dgn.json"},
      {"drawing.dgn.json", folder / "out" / "drawing.dgn.json"},
      {"drawing.svg", folder / "out" / "drawing.svg"},
      {"transcript.txt", folder / "out" / "transcript.txt"},
  };
  for (const auto& [name, link] : links) {
    std::ofstream(kept / name) << "earlier";
    ASSERT_EQ(chmod((kept / name).c_str(), 0640), 0);
    std::filesystem::create_symlink(kept / name, link);
  }
  std::filesystem::copy_file(tessarine::test::TestWorkbook("undated.xlsx"), kept / "Book.xlsx");
  std::filesystem::create_symlink("../kept/Book.xlsx", folder / "books" / "Book.xlsx");
  std::ofstream(kept / "victim.dgn.json") << "the user's";
  std::filesystem::create_symlink(kept / "victim.dgn.json", tessarine::test::SimHome() / "reopened.dgn.json");

  const SimRun run = RunSteps(folder, "design save " + Quoted(folder / "saved" / "design.dgn.json") +
                                          "\n"
                                          "design reopen\n"
                                          "excel start\n"
                                          "excel open " +
                                          Quoted(folder / "books" / "Book.xlsx") +
                                          "\n"
                                          "excel type A1 \"saved through the link\"\n"
                                          "excel save\n");
  EXPECT_EQ(run.exitCode, 1) << run.out;  // no table was placed

  for (const auto& [name, link] : links) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ModeOf(kept / name), 0640u);
  }
  EXPECT_EQ(TablesIn(kept / "design.dgn.json"), 0);
  EXPECT_EQ(TablesIn(kept / "drawing.dgn.json"), 0);
  EXPECT_NE(FileText(kept / "drawing.svg").find("<svg "), std::string::npos);
  EXPECT_NE(FileText(kept / "transcript.txt").find("saves a copy of the design file"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "books" / "Book.xlsx"));
  const SimRun dump = RunSim("excel dump '" + (kept / "Book.xlsx").string() + "' Sheet1!A1");
  EXPECT_NE(dump.out.find("saved through the link"), std::string::npos) << dump.out;

  EXPECT_FALSE(std::filesystem::is_symlink(tessarine::test::SimHome() / "reopened.dgn.json"));
  EXPECT_EQ(TablesIn(tessarine::test::SimHome() / "reopened.dgn.json"), 0);
  EXPECT_EQ(FileText(kept / "victim.dgn.json"), "the user's");

  std::set<std::string> inKept;
  for (const auto& entry : std::filesystem::directory_iterator(kept)) inKept.insert(entry.path().filename());
  EXPECT_EQ(inKept, (std::set<std::string>{"Book.xlsx", "design.dgn.json", "drawing.dgn.json", "drawing.svg",
                                           "transcript.txt", "victim.dgn.json"}));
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
