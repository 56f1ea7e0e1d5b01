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
  EXPECT_FALSE(
      MoveFileExW((folder / "new.txt").wstring().c_str(), (folder / "old.txt").wstring().c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(FileText(folder / "old.txt"), "old");

  ASSERT_TRUE(MoveFileExW((folder.wstring() + L"\\new.txt").c_str(), (folder / "old.txt").wstring().c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from + L" -> " + c.to);
    SetLastError(0);
    EXPECT_FALSE(MoveFileExW(c.from.c_str(), c.to.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(FileText(folder / "file.txt"), "kept");
}

}  // namespace
