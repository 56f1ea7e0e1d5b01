#include "standin/AtomicFile.h"
#include "standin/TempFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"
#include "support/KilledSave.h"
#include "support/UnlistableFolder.h"
#include "support/WaitingProcess.h"

namespace {

using tessarine::test::FileText;

std::size_t EntriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(AtomicFileTest, WritesANewFileAndReplacesAnOldOne) {
  const auto folder = tessarine::test::SimHome() / "atomic-writes";
  std::filesystem::create_directories(folder);
  const auto target = folder / "out.txt";

  EXPECT_FALSE(standin::WriteFileAtomically(target, "first\n"));
  EXPECT_EQ(FileText(target), "first\n");
  EXPECT_FALSE(standin::WriteFileAtomically(target, std::string("a\0b", 3)));
  EXPECT_EQ(FileText(target), std::string("a\0b", 3));
  EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(AtomicFileTest, AWriteThatFailsHalfwayKeepsTheEarlierFile) {
  const auto folder = tessarine::test::SimHome() / "atomic-fails";
  std::filesystem::create_directories(folder);
  const auto target = folder / "out.txt";
  const std::string earlier = "the earlier file, kept byte for byte\n";
  std::ofstream(target, std::ios::binary) << earlier;

  EXPECT_TRUE(tessarine::test::FailsUnderFileSizeLimit(16, [&] {
    return standin::WriteFileAtomically(target, std::string(4096, 'x')) == std::errc::file_too_large;
  }));
  EXPECT_EQ(FileText(target), earlier);
  EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(AtomicFileTest, TheMessageGivesTheSystemsReason) {
  const auto folder = tessarine::test::SimHome() / "atomic-reason";
  std::filesystem::create_directories(folder / "taken.txt");
  const struct {
    std::filesystem::path target;
    std::string message;
  } cases[] = {
      {folder / "absent" / "out.txt",
       "cannot write " + (folder / "absent" / "out.txt").string() + ": No such file or directory"},
      {folder / "taken.txt", "cannot write " + (folder / "taken.txt").string() + ": Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const std::error_code error = standin::WriteFileAtomically(c.target, "bytes");
    ASSERT_TRUE(error);
    EXPECT_EQ(standin::CannotWriteText(c.target, error), c.message);
  }
  EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(AtomicFileTest, StreamedContentReplacesTheFileOnlyWhenMadeWhole) {
  const auto folder = tessarine::test::SimHome() / "atomic-streams";
  std::filesystem::create_directories(folder);
  const auto target = folder / "out.txt";
  const std::string big(200000, 'y');  // more than one buffer of the stream

  EXPECT_FALSE(standin::WriteFileAtomically(target, [&](std::ostream& out) { return !!(out << big); }));
  EXPECT_EQ(FileText(target), big);
  EXPECT_EQ(standin::WriteFileAtomically(target,
                                         [](std::ostream& out) {
                                           out << "half a drawing";
                                           return false;
                                         }),
            std::errc::operation_canceled);
  EXPECT_EQ(FileText(target), big);
  EXPECT_TRUE(tessarine::test::FailsUnderFileSizeLimit(16, [&] {
    return standin::WriteFileAtomically(target, [&](std::ostream& out) { return !!(out << big); }) ==
           std::errc::file_too_large;
  }));
  EXPECT_EQ(FileText(target), big);
  EXPECT_EQ(EntriesIn(folder), 1u);
}

// The two roads a temporary takes: unnamed until it is whole, where the file system allows, or
// named from the start, as on a file system without unnamed files. Each test of the temporaries
// runs on both.
class AtomicFileRoadTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { standin::MakeUnnamedFiles(GetParam()); }
  void TearDown() override { standin::MakeUnnamedFiles(true); }
};

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicFileRoadTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& road) {
                           return road.param ? "Unnamed" : "Named";
                         });

// A writer killed halfway leaves the earlier file; what it left is removed by the next writer of
// that file. What the user keeps beside it, under any name, stays. Killed while writing, an
// unnamed temporary leaves nothing at all.
TEST_P(AtomicFileRoadTest, AWriterKilledHalfwayLeavesNothingBesideOnceTheNextHasWritten) {
  const auto folder = tessarine::test::SimHome() / "atomic-killed";
  std::filesystem::create_directories(folder);
  const auto target = folder / "drawing.dgn.json";
  std::ofstream(target) << "earlier";
  std::ofstream(folder / "drawing.dgn.json.~9bg9r979am") << "the user's";
  std::ofstream(folder / ".~notes") << "the user's";
  const std::set<std::string> kept = NamesIn(folder);
  const std::string big(300000, 'x');

  EXPECT_TRUE(tessarine::test::KilledAtAWrite(100000, [&] { standin::WriteFileAtomically(target, big); }));
  EXPECT_EQ(FileText(target), "earlier");
  if (GetParam()) {
    EXPECT_EQ(NamesIn(folder), kept);
  }

  for (int kill = 0; kill < 3; ++kill)
    EXPECT_TRUE(tessarine::test::KilledAtTheRename([&] { standin::WriteFileAtomically(target, big); }));
  EXPECT_EQ(FileText(target), "earlier");
  EXPECT_FALSE(standin::WriteFileAtomically(target, "next"));
  EXPECT_EQ(FileText(target), "next");
  EXPECT_EQ(NamesIn(folder), kept);
  EXPECT_EQ(FileText(folder / "drawing.dgn.json.~9bg9r979am"), "the user's");
}

// The name a writer of `target` killed as it put its file in place left beside it: the start the
// names of its temporaries share, the dead writer's process id and the tail of the name.
struct LeftName {
  std::string start;
  std::string writer;
  std::string tail;
  std::string Whole() const { return start + writer + "-" + tail; }
};

LeftName LeftByAKilledWriter(const std::filesystem::path& target) {
  const std::set<std::string> before = NamesIn(target.parent_path());
  EXPECT_TRUE(tessarine::test::KilledAtTheRename([&] { standin::WriteFileAtomically(target, "killed"); }));
  for (const std::string& name : NamesIn(target.parent_path())) {
    if (before.count(name) != 0) continue;
    const std::size_t tail = name.rfind('-');
    const std::size_t writer = name.rfind('-', tail - 1);
    return {name.substr(0, writer + 1), name.substr(writer + 1, tail - writer - 1), name.substr(tail + 1)};
  }
  ADD_FAILURE() << "the killed writer left nothing beside " << target;
  return {};
}

// The next writer removes what a killed one left, and nothing else: not a name that merely
// resembles a leftover's (the user's, or another file's leftover), not the temporary of a writer
// still at work, and nothing that is no plain file.
TEST_P(AtomicFileRoadTest, TheNextWriterRemovesOnlyWhatAKilledOneLeft) {
  const auto folder = tessarine::test::SimHome() / "atomic-sweep";
  std::filesystem::create_directories(folder);
  const auto target = folder / "drawing.dgn.json";
  std::ofstream(target) << "earlier";
  std::ofstream(folder / "victim") << "the user's";
  const LeftName left = LeftByAKilledWriter(target);
  ASSERT_EQ(left.tail.size(), 10u);
  const LeftName otherFiles = LeftByAKilledWriter(folder / "drawing.svg");

  const tessarine::test::WaitingProcess working;  // a writer still at work
  ASSERT_GT(working.Pid(), 0);
  const std::string dead = left.writer;
  const std::string resembling[] = {
      left.start + dead + "-" + left.tail.substr(1),  // a tail too short
      left.start + dead + "-" + left.tail + "x",      // too long
      left.start + "x" + dead + "-" + left.tail,      // no process id
      left.start + "-" + left.tail,
      left.start + dead + left.tail,
      left.start + "1234567890123-" + left.tail,  // no process has such an id
      left.start + std::to_string(working.Pid()) + "-" + left.tail,
      otherFiles.Whole(),
  };
  for (const std::string& name : resembling) std::ofstream(folder / name) << "the user's";
  const std::string notPlain = left.start + dead + "-";
  ASSERT_EQ(mkfifo((folder / (notPlain + "aaaaaaaaaa")).c_str(), 0600), 0);
  std::filesystem::create_symlink(folder / "victim", folder / (notPlain + "bbbbbbbbbb"));
  std::filesystem::create_directory(folder / (notPlain + "cccccccccc"));
  std::set<std::string> kept = NamesIn(folder);
  kept.erase(left.Whole());

  EXPECT_FALSE(standin::WriteFileAtomically(target, "next"));
  EXPECT_EQ(NamesIn(folder), kept);
  for (const std::string& name : resembling) EXPECT_EQ(FileText(folder / name), "the user's") << name;
  EXPECT_EQ(FileText(folder / "victim"), "the user's");
}

// In a folder the user may write but not list, the file is written, and the write reported done:
// neither the earlier writers' leftovers can be looked for nor the folder synced by itself.
TEST_P(AtomicFileRoadTest, AFileIsWrittenInAFolderThatCannotBeListed) {
  TESSARINE_NEEDS_UNLISTABLE_FOLDERS();
  const auto folder = tessarine::test::SimHome() / "atomic-unlistable";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "replaced.txt") << "earlier";
  ASSERT_TRUE(tessarine::test::MakeUnlistable(folder));

  EXPECT_TRUE(tessarine::test::InUnlistingChild([&] {
    return !standin::WriteFileAtomically(folder / "new.txt", "new") &&
           !standin::WriteFileAtomically(folder / "replaced.txt", "replacement");
  }));
  ASSERT_TRUE(tessarine::test::MakeListable(folder));
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"new.txt", "replaced.txt"}));
  EXPECT_EQ(FileText(folder / "new.txt"), "new");
  EXPECT_EQ(FileText(folder / "replaced.txt"), "replacement");
}

// The user's own file may be a link to where the user keeps it: the file it leads to is written,
// whole in its own folder and keeping its permissions, and the link stays. A link that leads to
// no plain file, and any link at a name the program picked itself, is replaced by the file.
TEST(AtomicFileTest, TheUsersFileIsWrittenThroughALinkAndTheProgramsNameReplacesIt) {
  const auto folder = tessarine::test::SimHome() / "atomic-links";
  const auto kept = folder / "kept";
  const auto out = folder / "out";
  std::filesystem::create_directories(kept / "sub");
  std::filesystem::create_directories(out);
  std::ofstream(kept / "drawing.json") << "earlier";
  ASSERT_EQ(chmod((kept / "drawing.json").c_str(), 0640), 0);
  std::ofstream(kept / "registry.json") << "the user's";
  ASSERT_EQ(mkfifo((kept / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("../kept/drawing.json", out / "drawing.json");
  std::filesystem::create_symlink("drawing.json", out / "chain.json");
  std::filesystem::create_symlink(kept / "registry.json", out / "registry.json");
  std::filesystem::create_symlink(kept / "sub", out / "to-folder.json");
  std::filesystem::create_symlink(kept / "pipe", out / "to-pipe.json");
  std::filesystem::create_symlink(kept / "nowhere.json", out / "dangling.json");

  EXPECT_FALSE(standin::WriteFileAtomically(out / "drawing.json", "through the link"));
  EXPECT_EQ(FileText(kept / "drawing.json"), "through the link");
  EXPECT_FALSE(standin::WriteFileAtomically(out / "chain.json", "through two links"));
  EXPECT_EQ(FileText(kept / "drawing.json"), "through two links");
  struct stat written {};
  ASSERT_EQ(stat((kept / "drawing.json").c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 07777, 0640u);
  EXPECT_TRUE(std::filesystem::is_symlink(out / "drawing.json"));
  EXPECT_TRUE(std::filesystem::is_symlink(out / "chain.json"));

  EXPECT_FALSE(standin::WriteFileAtomically(out / "registry.json", "the program's",
                                            standin::Durability::kLazy, standin::NamedBy::kProgram));
  for (const char* name : {"to-folder.json", "to-pipe.json", "dangling.json"})
    EXPECT_FALSE(standin::WriteFileAtomically(out / name, "replaced")) << name;
  for (const char* name : {"registry.json", "to-folder.json", "to-pipe.json", "dangling.json"})
    EXPECT_FALSE(std::filesystem::is_symlink(out / name)) << name;
  EXPECT_EQ(FileText(out / "registry.json"), "the program's");
  EXPECT_EQ(FileText(kept / "registry.json"), "the user's");
  EXPECT_EQ(FileText(out / "to-pipe.json"), "replaced");
  EXPECT_EQ(NamesIn(kept), (std::set<std::string>{"drawing.json", "pipe", "registry.json", "sub"}));
  EXPECT_TRUE(std::filesystem::is_empty(kept / "sub"));
}

// A file whose name is as long as a folder allows (255 bytes) is written and replaced.
TEST(AtomicFileTest, AFileOfTheLongestNameIsReplaced) {
  const auto folder = tessarine::test::SimHome() / "atomic-long";
  std::filesystem::create_directories(folder);
  const auto target = folder / (std::string(246, 'n') + ".dgn.json");
  ASSERT_EQ(target.filename().native().size(), 255u);

  EXPECT_FALSE(standin::WriteFileAtomically(target, "first"));
  EXPECT_FALSE(standin::WriteFileAtomically(target, "second"));
  EXPECT_EQ(FileText(target), "second");
  EXPECT_EQ(EntriesIn(folder), 1u);
}

// A replaced file keeps its permissions; a new one gets those of a plain open under the umask.
TEST(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
  const auto folder = tessarine::test::SimHome() / "atomic-modes";
  std::filesystem::create_directories(folder);
  const mode_t earlierMask = umask(022);
  const struct {
    const char* name;
    int earlier;  // -1: no file there
    mode_t mask;
    mode_t kept;
  } cases[] = {
      {"private", 0600, 022, 0600},   {"group", 0640, 022, 0640}, {"script", 0755, 077, 0755},
      {"read-only", 0444, 022, 0444}, {"new", -1, 022, 0644},     {"new-private", -1, 077, 0600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto target = folder / c.name;
    if (c.earlier >= 0) {
      std::ofstream(target) << "earlier";
      ASSERT_EQ(chmod(target.c_str(), static_cast<mode_t>(c.earlier)), 0);
    }
    umask(c.mask);
    EXPECT_FALSE(standin::WriteFileAtomically(target, "saved"));
    struct stat saved {};
    ASSERT_EQ(stat(target.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, c.kept);
    EXPECT_EQ(FileText(target), "saved");
  }
  umask(earlierMask);
}

}  // namespace
