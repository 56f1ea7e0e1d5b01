#include "standin/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::FileText;

std::size_t EntriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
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

}  // namespace
