#include "standin/AtomicFile.h"

#include <sys/stat.h>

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

// A writer killed halfway leaves the earlier file and nothing of its own: killed while writing,
// it had no named file; killed as it put a whole one in place, what it left is removed by the next
// writer of that file. What the user keeps beside it, under any name, stays.
TEST(AtomicFileTest, AWriterKilledHalfwayLeavesNothingBeside) {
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
  EXPECT_EQ(NamesIn(folder), kept);

  for (int kill = 0; kill < 3; ++kill)
    EXPECT_TRUE(tessarine::test::KilledAtTheRename([&] { standin::WriteFileAtomically(target, big); }));
  EXPECT_EQ(FileText(target), "earlier");
  EXPECT_FALSE(standin::WriteFileAtomically(target, "next"));
  EXPECT_EQ(FileText(target), "next");
  EXPECT_EQ(NamesIn(folder), kept);
  EXPECT_EQ(FileText(folder / "drawing.dgn.json.~9bg9r979am"), "the user's");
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
