/*
 * Checks MoveFileExW on real files under the test home folder. It covers replacing an existing
 * target only with MOVEFILE_REPLACE_EXISTING, the error code for each refused move, and a one-shot
 * failure armed with standin::FailNextMoveFile. Each test makes its own folder, so no two tests
 * touch the same files.
 */
#include <standin/FileFaults.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/FileText.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::FileText;

TEST(MoveFileTest, ReplacesTheOtherFileOnlyWhenAskedTo) {
  const auto folder = tessarine::test::SimHome() / "move-replaces";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "new.txt") << "new";
  std::ofstream(folder / "old.txt") << "old";

  SetLastError(0);
  // Without MOVEFILE_REPLACE_EXISTING an existing target stops the move and keeps its content.
  EXPECT_FALSE(
      MoveFileExW((folder / "new.txt").wstring().c_str(), (folder / "old.txt").wstring().c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(FileText(folder / "old.txt"), "old");

  // The source path puts a backslash before the file name, and it is still taken as a separator.
  ASSERT_TRUE(MoveFileExW((folder.wstring() + L"\\new.txt").c_str(), (folder / "old.txt").wstring().c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  // A successful move sets the last error to ERROR_SUCCESS, clearing the ERROR_ALREADY_EXISTS left
  // by the refused move above.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(FileText(folder / "old.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(folder / "new.txt"));
}

TEST(MoveFileTest, ReportsWhyNothingWasMoved) {
  const auto folder = tessarine::test::SimHome() / "move-refused";
  std::filesystem::create_directories(folder / "sub");
  std::ofstream(folder / "file.txt") << "kept";
  const std::wstring file = (folder / "file.txt").wstring();
  const struct {
    std::wstring from;
    std::wstring to;
    DWORD error;
  } cases[] = {
      {(folder / "missing.txt").wstring(), (folder / "any.txt").wstring(), ERROR_FILE_NOT_FOUND},
      {(folder / "no" / "missing.txt").wstring(), (folder / "any.txt").wstring(), ERROR_PATH_NOT_FOUND},
      {file, (folder / "no" / "any.txt").wstring(), ERROR_PATH_NOT_FOUND},
      {file, (folder / "sub").wstring(), ERROR_ACCESS_DENIED},
      {file, L"", ERROR_PATH_NOT_FOUND},
  };
  // A missing source file gives ERROR_FILE_NOT_FOUND; a missing folder on either side, or an empty
  // target, gives ERROR_PATH_NOT_FOUND. A target that is a directory gives ERROR_ACCESS_DENIED
  // even though replacing is allowed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from + L" -> " + c.to);
    SetLastError(0);
    EXPECT_FALSE(MoveFileExW(c.from.c_str(), c.to.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), c.error);
  }
  // None of the refused moves touched the existing file.
  EXPECT_EQ(FileText(folder / "file.txt"), "kept");
}

// A failure a test asks for is given by the next move alone, which moves nothing.
TEST(MoveFileTest, AFailureAskedForStopsTheNextMoveOnly) {
  const auto folder = tessarine::test::SimHome() / "move-fault";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "new.txt") << "new";
  const std::wstring from = (folder / "new.txt").wstring();
  const std::wstring to = (folder / "moved.txt").wstring();

  // Arms a failure for the next MoveFileExW call only, with the error that call is to report.
  standin::FailNextMoveFile(ERROR_ACCESS_DENIED);
  SetLastError(0);
  EXPECT_FALSE(MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(FileText(folder / "new.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(folder / "moved.txt"));

  // The armed failure was used up by the call before, so this identical move goes through.
  EXPECT_TRUE(MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(FileText(folder / "moved.txt"), "new");
}

}  // namespace
