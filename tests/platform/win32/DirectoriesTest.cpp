/*
 * Checks that CreateDirectoryW makes one level and accepts a Windows-style trailing separator. It
 * also checks the error codes for names that exist or parents that do not, and that wide names
 * outside ASCII reach the file system and come back through PathFileExistsW and DeleteFileW.
 */
#include <shlwapi.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/FreshSimHome.h"

namespace {

TEST(CreateDirectoryTest, MakesOneFolderWhoseParentExists) {
  const auto parent = tessarine::test::SimHome() / "dirs-made";
  std::filesystem::create_directories(parent);
  // The trailing backslash is accepted, and the folder is made under the name Pictures.
  const std::wstring windowsForm = parent.wstring() + L"\\Pictures\\";
  ASSERT_TRUE(CreateDirectoryW(windowsForm.c_str(), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(parent / "Pictures"));
}

TEST(CreateDirectoryTest, ReportsWhyAFolderCannotBeMade) {
  const auto base = tessarine::test::SimHome() / "dirs-refused";
  std::filesystem::create_directories(base / "there");
  std::ofstream(base / "file.txt") << "x";
  const struct {
    std::wstring path;
    DWORD error;
  } cases[] = {
      {(base / "there").wstring(), ERROR_ALREADY_EXISTS},
      {(base / "file.txt").wstring(), ERROR_ALREADY_EXISTS},
      {(base / "missing" / "deep").wstring(), ERROR_PATH_NOT_FOUND},
      {(base / "file.txt" / "below").wstring(), ERROR_PATH_NOT_FOUND},
      {L"", ERROR_PATH_NOT_FOUND},
  };
  // A file or folder already at the name gives ERROR_ALREADY_EXISTS. A missing parent, or a parent
  // that is a file, gives ERROR_PATH_NOT_FOUND.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryW(c.path.c_str(), nullptr));
    EXPECT_EQ(c.error, GetLastError());
  }
  // Only one level is made, so the missing parent was not created on the way.
  EXPECT_FALSE(std::filesystem::exists(base / "missing"));
}

// Users name folders and files in every language: the wide names reach the file system as UTF-8.
TEST(CreateDirectoryTest, NamesOutsideAsciiAreKeptAsTheyAre) {
  const auto parent = tessarine::test::SimHome() / "dirs-named";
  std::filesystem::create_directories(parent);
  const std::wstring folder = parent.wstring() + L"\\\u00c9t\u00e9 \u65e5\u672c";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(parent / "\xC3\x89t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"));

  // The file is made through the byte form of the folder name, then found and removed through the
  // wide path, so the name must convert the same way in both directions.
  std::ofstream(parent / "\xC3\x89t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC" / "Q\xC3\xA9.txt") << "x";
  const std::wstring file = folder + L"\\Q\u00e9.txt";
  EXPECT_TRUE(PathFileExistsW(file.c_str()));
  EXPECT_TRUE(DeleteFileW(file.c_str()));
  EXPECT_FALSE(PathFileExistsW(file.c_str()));
}

}  // namespace
