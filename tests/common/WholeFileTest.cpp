#include "common/WholeFile.h"

#include <standin/FileFaults.h>
#include <standin/SimHome.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/FileText.h"
#include "support/FolderHolding.h"
#include "support/FreshSimHome.h"
#include "support/KilledSave.h"
#include "support/SocketFile.h"
#include "support/UnlistableFolder.h"
#include "support/WaitingProcess.h"

namespace {

using tessarine::test::FileText;
using tessarine::test::FolderHolding;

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
                              CFileException* error = nullptr, NameGivenBy namedBy = NameGivenBy::User) {
    return WriteWholeFile(path.wstring(), bytes.data(), static_cast<UINT>(bytes.size()), namedBy, error);
  }

 private:
  std::filesystem::path m_folder;
};

// The name of the file a save killed while writing `path` leaves beside it, cut before its
// writer's process id and count: the names saves of `path` take start so.
std::string TemporaryStart(const std::filesystem::path& path) {
  const std::set<std::string> before = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
      names.insert(entry.path().filename());
    return names;
  }();
  EXPECT_TRUE(tessarine::test::KilledAtAWrite(16, [&] {
    const std::string bytes(4096, 'k');
    WriteWholeFile(path.wstring(), bytes.data(), static_cast<UINT>(bytes.size()), NameGivenBy::User);
  }));
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    std::string name = entry.path().filename();
    if (before.count(name) != 0) continue;
    std::filesystem::remove(entry.path());
    const std::size_t count = name.rfind('-');
    name.erase(name.rfind('-', count - 1) + 1);  // the process id and the count
    return name;
  }
  ADD_FAILURE() << "no file was left beside " << path;
  return {};
}

// What stands beside the file (a leftover of an earlier save, a file or a link planted by anyone)
// under the names a save might pick is never opened, followed or replaced.
TEST_F(WholeFileTest, WhatStandsBesideTheFileIsLeftAsItIs) {
  std::ofstream(Path("victim.txt")) << "victim";
  std::ofstream(Path("list.txt.new")) << "planted";
  std::filesystem::create_symlink(Path("victim.txt"), Path("options.opt.new"));
  // The names this process's next saves of the list would take first.
  const std::string start = TemporaryStart(Path("list.txt"));
  std::vector<std::string> taken;
  for (int count = 0; count < 20; ++count) {
    taken.push_back(start + std::to_string(getpid()) + "-" + std::to_string(count));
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

// A save killed halfway leaves the earlier file; the next save of it removes what the killed one
// left, and nothing of the user's beside it.
TEST_F(WholeFileTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  std::ofstream(Path("options.opt")) << "earlier";
  for (const char* name : {"options.opt.~9bg9r979am", "options.opt.~4242-0", ".~tess-notes", ".~tess-1-0"})
    std::ofstream(Path(name)) << "the user's";
  const std::set<std::string> kept = Entries();
  const std::string big(100000, 'x');

  for (int kill = 0; kill < 3; ++kill)
    EXPECT_TRUE(tessarine::test::KilledAtAWrite(4096, [&] { Write(Path("options.opt"), big); }));
  EXPECT_EQ(FileText(Path("options.opt")), "earlier");
  EXPECT_GT(Entries().size(), kept.size());  // a killed save cannot clean up after itself

  ASSERT_EQ(Write(Path("options.opt"), "saved"), WholeFileWrite::Written);
  EXPECT_EQ(FileText(Path("options.opt")), "saved");
  EXPECT_EQ(Entries(), kept);
}

// A file whose name is as long as a folder allows (255 bytes) is saved and saved over.
TEST_F(WholeFileTest, AFileOfTheLongestNameIsSaved) {
  const std::string name = std::string(251, 'o') + ".opt";
  ASSERT_EQ(Write(Path(name), "first"), WholeFileWrite::Written);
  ASSERT_EQ(Write(Path(name), "second"), WholeFileWrite::Written);
  EXPECT_EQ(FileText(Path(name)), "second");
  EXPECT_EQ(Entries(), std::set<std::string>{name});
}

// A file saved over keeps its permissions; a new one gets those of a plain open under the umask.
TEST_F(WholeFileTest, AFileSavedOverKeepsItsPermissions) {
  const mode_t earlierMask = umask(022);
  const struct {
    const char* name;
    int earlier;  // -1: no file there
    mode_t mask;
    mode_t kept;
  } cases[] = {
      {"private.opt", 0600, 022, 0600},
      {"shared.opt", 0664, 077, 0664},
      {"new.opt", -1, 022, 0644},
      {"new-private.opt", -1, 077, 0600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.earlier >= 0) {
      std::ofstream(Path(c.name)) << "earlier";
      ASSERT_EQ(chmod(Path(c.name).c_str(), static_cast<mode_t>(c.earlier)), 0);
    }
    umask(c.mask);
    ASSERT_EQ(Write(Path(c.name), "saved"), WholeFileWrite::Written);
    struct stat saved {};
    ASSERT_EQ(stat(Path(c.name).c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, c.kept);
    EXPECT_EQ(FileText(Path(c.name)), "saved");
  }
  umask(earlierMask);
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

// When Windows cannot put the new file in place, a whole file stays at the name or beside it: the
// earlier one where the replacement left it, the new one put in place where Windows took the
// earlier one away, and, where that move fails too, the new one left beside under its own name.
TEST_F(WholeFileTest, AReplacementThatFailsLeavesAWholeFileAtTheNameOrBesideIt) {
  const struct {
    const char* name;
    DWORD replaceFails;  // as Windows numbers its failures
    DWORD moveFails;     // 0: the move is made
    WholeFileWrite result;
    const char* atTheName;  // nullptr: nothing there
    std::multiset<std::string> beside;
  } cases[] = {
      {"not-removed.opt", 1175, 0, WholeFileWrite::NotWritten, "earlier", {}},
      {"gone.opt", 1176, 0, WholeFileWrite::Written, "saved", {}},
      {"renamed.opt", 1177, 0, WholeFileWrite::Written, "saved", {"earlier"}},
      {"gone-stuck.opt", 1176, ERROR_ACCESS_DENIED, WholeFileWrite::NotWritten, nullptr, {"saved"}},
      {"renamed-stuck.opt",
       1177,
       ERROR_ACCESS_DENIED,
       WholeFileWrite::NotWritten,
       nullptr,
       {"earlier", "saved"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = Path(std::string(c.name) + "-folder");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / c.name) << "earlier";

    standin::FailNextReplaceFile(c.replaceFails);
    if (c.moveFails != 0) standin::FailNextMoveFile(c.moveFails);
    CFileException error;
    EXPECT_EQ(Write(folder / c.name, "saved", &error), c.result);
    if (c.result != WholeFileWrite::Written) {
      EXPECT_EQ(error.m_cause, CFileException::accessDenied);
      EXPECT_EQ(error.m_strFileName, (folder / c.name).wstring());
    }
    std::map<std::string, std::string> held = FolderHolding(folder);
    const auto atTheName = held.find(c.name);
    if (c.atTheName == nullptr) {
      EXPECT_EQ(atTheName, held.end());
    } else {
      ASSERT_NE(atTheName, held.end());
      EXPECT_EQ(atTheName->second, c.atTheName);
      held.erase(atTheName);
    }
    std::multiset<std::string> beside;
    for (const auto& [name, bytes] : held) beside.insert(bytes);
    EXPECT_EQ(beside, c.beside);
  }
}

// The sweep of what killed saves left removes their plain files only: not a name that merely
// resembles theirs (the user's, or another file's leftover), not the file of a save still at work
// in another process, and not a pipe or a socket standing under such a name.
TEST_F(WholeFileTest, TheSweepRemovesOnlyWhatKilledSavesLeft) {
  const std::string start = TemporaryStart(Path("list.txt"));
  const std::string otherFiles = TemporaryStart(Path("other.txt"));
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const tessarine::test::WaitingProcess working;
  ASSERT_GT(working.Pid(), 0);
  const std::string stem = start + std::to_string(gone) + "-";
  std::ofstream(Path(stem + "0")) << "left by a killed save";
  std::string inCapitals = stem + "0";
  for (char& letter : inCapitals)
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const std::string resembling[] = {
      start + "x" + std::to_string(gone) + "-0",
      stem,
      start + "-0",
      stem + "0x",
      inCapitals,
      start + std::to_string(working.Pid()) + "-0",
      otherFiles + std::to_string(gone) + "-0",
  };
  for (const std::string& name : resembling) std::ofstream(Path(name)) << "the user's";
  ASSERT_EQ(mkfifo(Path(stem + "1").c_str(), 0600), 0);
  ASSERT_TRUE(tessarine::test::MakeSocketFile(Path(stem + "2")));
  std::set<std::string> kept = Entries();
  kept.erase(stem + "0");
  kept.insert("list.txt");

  ASSERT_EQ(Write(Path("list.txt"), "list"), WholeFileWrite::Written);
  EXPECT_EQ(Entries(), kept);
  for (const std::string& name : resembling) EXPECT_EQ(FileText(Path(name)), "the user's") << name;
}

// The user's file saved through a link: the file the link leads to takes the bytes, in its own
// folder and keeping its permissions, and the link stays. A picture's name, which the program
// makes up, replaces a link planted at it and leaves what the link led to alone.
TEST_F(WholeFileTest, TheUsersFileIsSavedThroughALinkAndTheProgramsNameReplacesIt) {
  const std::filesystem::path kept = Path("kept");
  const std::filesystem::path links = Path("links");
  std::filesystem::create_directories(kept);
  std::filesystem::create_directories(links);
  std::ofstream(kept / "office.afm") << "earlier";
  ASSERT_EQ(chmod((kept / "office.afm").c_str(), 0600), 0);
  std::ofstream(kept / "picture.png") << "the user's";
  std::filesystem::create_symlink("../kept/office.afm", links / "office.afm");
  std::filesystem::create_symlink("office.afm", links / "chain.afm");
  std::filesystem::create_symlink(kept / "picture.png", links / "picture.png");
  // A link on a simulated drive, reached by its drive letter.
  const std::filesystem::path onDrive = standin::NativePath(L"C:\\Maps\\office.afm");
  std::filesystem::create_directories(onDrive.parent_path());
  std::filesystem::create_symlink(kept / "office.afm", onDrive);

  EXPECT_EQ(Write(links / "office.afm", "through the link"), WholeFileWrite::Written);
  EXPECT_EQ(FileText(kept / "office.afm"), "through the link");
  EXPECT_EQ(Write(links / "chain.afm", "through two links"), WholeFileWrite::Written);
  EXPECT_EQ(FileText(kept / "office.afm"), "through two links");
  EXPECT_EQ(WriteWholeFile(L"C:\\Maps\\office.afm", "from the drive", 14, NameGivenBy::User),
            WholeFileWrite::Written);
  EXPECT_EQ(FileText(kept / "office.afm"), "from the drive");
  struct stat saved {};
  ASSERT_EQ(stat((kept / "office.afm").c_str(), &saved), 0);
  EXPECT_EQ(saved.st_mode & 07777, 0600u);
  EXPECT_TRUE(std::filesystem::is_symlink(onDrive));

  EXPECT_EQ(Write(links / "picture.png", "picture", nullptr, NameGivenBy::Program), WholeFileWrite::Written);
  EXPECT_EQ(FolderHolding(links),
            (std::map<std::string, std::string>{
                {"office.afm", "<link>"}, {"chain.afm", "<link>"}, {"picture.png", "picture"}}));
  EXPECT_EQ(FolderHolding(kept), (std::map<std::string, std::string>{{"office.afm", "from the drive"},
                                                                     {"picture.png", "the user's"}}));
}

// In a folder the user may write but not list, a file is saved new and saved over, and each save
// reported done, though the folder cannot be opened to sync it.
TEST_F(WholeFileTest, AFileIsSavedInAFolderThatCannotBeListed) {
  TESSARINE_NEEDS_UNLISTABLE_FOLDERS();
  const std::filesystem::path folder = Path("unlistable");
  ASSERT_TRUE(tessarine::test::MakeUnlistable(folder));
  EXPECT_TRUE(tessarine::test::InUnlistingChild([&] {
    return Write(folder / "list.txt", "first") == WholeFileWrite::Written &&
           Write(folder / "list.txt", "second") == WholeFileWrite::Written;
  }));
  ASSERT_TRUE(tessarine::test::MakeListable(folder));
  EXPECT_EQ(FolderHolding(folder), (std::map<std::string, std::string>{{"list.txt", "second"}}));
}

}  // namespace
