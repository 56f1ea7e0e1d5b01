/*
 * Checks file-system and per-thread calls against Linux files made under the simulator home.
 * GetFileAttributesW must accept paths written with backslashes, tell folders from files, and
 * match names in any case. Its last error must tell a missing file from a missing folder on the
 * way to it. DeleteFileW uses the same case-blind lookup. GetTempPathW must name SimHome's Temp
 * folder, create it, and follow the two-call size rule. The last error must be kept separately for
 * each thread.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/FreshSimHome.h"

namespace {

TEST(FileAttributesTest, TellFoldersFromFilesAndReportMissingOnes) {
  const auto folder = tessarine::test::SimHome() / "attributes";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "file.txt") << "x";

  EXPECT_NE(0u, GetFileAttributesW(folder.wstring().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  // A backslash is appended to a native path, so mixed separators must be accepted.
  const std::wstring windowsForm = folder.wstring() + L"\\file.txt";
  const DWORD file = GetFileAttributesW(windowsForm.c_str());
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, file);
  EXPECT_EQ(0u, file & FILE_ATTRIBUTE_DIRECTORY);

  SetLastError(0);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder / "missing.txt").wstring().c_str()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  // Here the folder "no" is itself missing, which gives a path error rather than a file error.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder / "no" / "missing.txt").wstring().c_str()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

// Windows finds a file whatever the case of its name and its folders' names; a file that is not
// there in any case stays missing, and deleting it under another case deletes it.
TEST(FileAttributesTest, FindFilesWhateverTheCaseOfTheirNames) {
  const auto folder = tessarine::test::SimHome() / "CaseFolder";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Book.xlsx") << "x";
  const std::wstring home = tessarine::test::SimHome().wstring();

  for (const wchar_t* name :
       {L"\\CaseFolder\\Book.xlsx", L"\\casefolder\\BOOK.XLSX", L"\\CASEFOLDER\\book.Xlsx"})
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((home + name).c_str())) << name;
  EXPECT_NE(0u, GetFileAttributesW((home + L"\\caseFOLDER").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  // ".xls" must not match "Book.xlsx", because names are matched whole, not by prefix.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((home + L"\\casefolder\\Book.xls").c_str()));

  ASSERT_TRUE(DeleteFileW((home + L"\\casefolder\\BOOK.xlsx").c_str()));
  EXPECT_FALSE(std::filesystem::exists(folder / "Book.xlsx"));
}

TEST(TempPathTest, IsAFolderUnderTheSimulatorHomeEndingInASeparator) {
  // Given size 0, the call returns the length needed including the terminator. The second call
  // returns the length without it: for a 20-character path, needed is 21 and length is 20.
  const DWORD needed = GetTempPathW(0, nullptr);
  std::wstring path(needed, L'\0');
  const DWORD length = GetTempPathW(needed, path.data());
  ASSERT_EQ(needed - 1, length);
  path.resize(length);
  // The path must end in '/', not a backslash.
  EXPECT_EQ((tessarine::test::SimHome() / "Temp").wstring() + L"/", path);
  EXPECT_TRUE(std::filesystem::is_directory(tessarine::test::SimHome() / "Temp"));
}

TEST(LastErrorTest, IsKeptPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starting at 1 means the check fails if the thread never wrote a value.
  DWORD seenOnOtherThread = 1;
  std::thread([&] { seenOnOtherThread = GetLastError(); }).join();
  EXPECT_EQ(0u, seenOnOtherThread);
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
}

}  // namespace
