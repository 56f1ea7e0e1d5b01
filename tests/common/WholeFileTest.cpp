#include "common/WholeFile.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::FileText;

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = tessarine::test::SimHome() / "whole-file";
    std::filesystem::create_directories(m_folder);
  }

  std::filesystem::path Path(const std::string& name) const { return m_folder / name; }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  static WholeFileWrite Write(const std::filesystem::path& path, const std::string& bytes,
                              CFileException* error = nullptr) {
    return WriteWholeFile(path.wstring(), bytes.data(), static_cast<UINT>(bytes.size()), error);
  }

 private:
  std::filesystem::path m_folder;
};

// What stands beside the file (a leftover of an earlier save, a file or a link planted by anyone)
// under the names a save might pick is never opened, followed or replaced.
TEST_F(WholeFileTest, WhatStandsBesideTheFileIsLeftAsItIs) {
  std::ofstream(Path("victim.txt")) << "victim";
  std::ofstream(Path("list.txt.new")) << "planted";
  std::filesystem::create_symlink(Path("victim.txt"), Path("options.opt.new"));
  // The names this process's next saves would take first.
  std::vector<std::string> taken;
  for (int count = 0; count < 20; ++count) {
    taken.push_back("list.txt.~" + std::to_string(getpid()) + "-" + std::to_string(count));
    std::filesystem::create_symlink(Path("victim.txt"), Path(taken.back()));
  }
  const std::set<std::string> before = Entries();

  ASSERT_EQ(Write(Path("list.txt"), "list"), WholeFileWrite::Written);
  ASSERT_EQ(Write(Path("options.opt"), "options"), WholeFileWrite::Written);

  EXPECT_EQ(FileText(Path("list.txt")), "list");
  EXPECT_EQ(FileText(Path("options.opt")), "options");
  EXPECT_EQ(FileText(Path("victim.txt")), "victim");
  EXPECT_EQ(FileText(Path("list.txt.new")), "planted");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("options.opt.new")));
  for (const auto& name : taken) EXPECT_TRUE(std::filesystem::is_symlink(Path(name))) << name;
  std::set<std::string> after = before;
  after.insert({"list.txt", "options.opt"});
  EXPECT_EQ(Entries(), after);
}

// Each save is whole: the file ends as one of them, and neither fails for the other.
TEST_F(WholeFileTest, TwoSavesOfOneFileAtOnceDoNotMix) {
  const std::string first(5000, 'a');
  const std::string second(3000, 'b');
  auto saves = [this](const std::string& bytes, int& failed) {
    for (int round = 0; round < 200; ++round)
      if (Write(Path("shared.txt"), bytes) != WholeFileWrite::Written) ++failed;
  };
  int firstFailed = 0;
  int secondFailed = 0;
  std::thread one(saves, std::cref(first), std::ref(firstFailed));
  std::thread other(saves, std::cref(second), std::ref(secondFailed));
  one.join();
  other.join();
  EXPECT_EQ(firstFailed, 0);
  EXPECT_EQ(secondFailed, 0);
  const std::string kept = FileText(Path("shared.txt"));
  EXPECT_TRUE(kept == first || kept == second) << kept.size();
  EXPECT_EQ(Entries(), std::set<std::string>{"shared.txt"});
}

// A save that fails keeps the earlier file whole, leaves nothing beside it and says why, naming
// the file the user chose.
TEST_F(WholeFileTest, AFailedSaveKeepsTheEarlierFileAndLeavesNothingBeside) {
  std::ofstream(Path("earlier.txt")) << "earlier";
  EXPECT_TRUE(tessarine::test::FailsUnderFileSizeLimit(16, [&] {
    CFileException error;
    return Write(Path("earlier.txt"), std::string(4096, 'x'), &error) == WholeFileWrite::NotWritten &&
           error.m_strFileName == Path("earlier.txt").wstring();
  }));
  EXPECT_EQ(FileText(Path("earlier.txt")), "earlier");
  EXPECT_EQ(Entries(), std::set<std::string>{"earlier.txt"});

  // A folder cannot be replaced by a file.
  std::filesystem::create_directories(Path("folder.txt"));
  CFileException replaced;
  EXPECT_EQ(Write(Path("folder.txt"), "bytes", &replaced), WholeFileWrite::NotWritten);
  EXPECT_EQ(replaced.m_cause, CFileException::accessDenied);
  EXPECT_EQ(replaced.m_strFileName, Path("folder.txt").wstring());
  EXPECT_EQ(Entries(), (std::set<std::string>{"earlier.txt", "folder.txt"}));

  CFileException opened;
  EXPECT_EQ(Write(Path("missing") / "list.txt", "bytes", &opened), WholeFileWrite::NotOpened);
  EXPECT_EQ(opened.m_cause, CFileException::badPath);
  EXPECT_EQ(opened.m_strFileName, (Path("missing") / "list.txt").wstring());
}

}  // namespace
