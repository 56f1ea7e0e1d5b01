/*
 * Checks that DeleteFileW removes a file or a link but not the link's target, and the error code
 * it sets when it removes nothing.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/FreshSimHome.h"

namespace {

TEST(DeleteFileTest, RemovesAFileOrALinkButNotWhatItPointsTo) {
  const auto folder = tessarine::test::SimHome() / "delete-removes";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "target.txt") << "x";
  std::filesystem::create_symlink(folder / "target.txt", folder / "link.txt");

  // The path is joined with a backslash, which the call accepts.
  ASSERT_TRUE(DeleteFileW((folder.wstring() + L"\\link.txt").c_str()));
  // symlink_status does not follow the link, so this checks that the link itself is gone; exists
  // on the path alone would look at the target.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "link.txt")));
  EXPECT_TRUE(std::filesystem::exists(folder / "target.txt"));
  ASSERT_TRUE(DeleteFileW((folder / "target.txt").wstring().c_str()));
  EXPECT_FALSE(std::filesystem::exists(folder / "target.txt"));
}

TEST(DeleteFileTest, ReportsWhyNothingWasRemoved) {
  const auto folder = tessarine::test::SimHome() / "delete-refused";
  std::filesystem::create_directories(folder / "sub");
  const struct {
    std::wstring path;
    DWORD error;
  } cases[] = {
      {(folder / "missing.txt").wstring(), ERROR_FILE_NOT_FOUND},
      {(folder / "no" / "missing.txt").wstring(), ERROR_PATH_NOT_FOUND},
      {(folder / "sub").wstring(), ERROR_ACCESS_DENIED},
      {L"", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The error is cleared first so that a stale value cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(DeleteFileW(c.path.c_str()));
    EXPECT_EQ(c.error, GetLastError());
  }
  // The folder refused with ERROR_ACCESS_DENIED is still there.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
}

}  // namespace
