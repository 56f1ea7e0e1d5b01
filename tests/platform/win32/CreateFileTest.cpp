/*
 * Checks the file handle layer: creating new files with CREATE_NEW, writing and closing them,
 * refusing taken names, honouring a file size limit, and naming an open file through
 * GetFinalPathNameByHandleW. Paths go under SimHome. The drive path C:\Data\Book.xlsx is paired
 * with standin::NativePath, which gives the place where the test writes the file that the drive
 * path is expected to reach. OpenToLearnOf opens a file with no data access and full sharing.
 * FinalName builds on it to turn either the resolved name or the failure code into one string that
 * can be compared.
 */
#include <standin/SimHome.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::FileText;

// CREATE_NEW fails when the name already exists, and share mode 0 opens the file for this handle
// alone.
HANDLE CreateNew(const std::filesystem::path& path) {
  return CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

TEST(CreateFileTest, MakesANewFileThatTakesWhatIsWrittenAndIsClosedOnce) {
  const auto folder = tessarine::test::SimHome() / "create-new";
  std::filesystem::create_directories(folder);
  const HANDLE file = CreateNew(folder / "made.txt");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "first ", 6, &written, nullptr));
  ASSERT_TRUE(WriteFile(file, "second", 6, &written, nullptr));
  // written holds the count from the last call only.
  EXPECT_EQ(written, 6u);
  ASSERT_TRUE(CloseHandle(file));
  EXPECT_EQ(FileText(folder / "made.txt"), "first second");

  // Clearing the last error first makes the check depend on the failing call having set it.
  SetLastError(0);
  // The handle is already closed, so a second close fails and so does a write through it.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A name that is taken is refused whatever stands there; a link is not followed, so neither the
// file it points to nor, for a dangling one, the name it points at is touched.
TEST(CreateFileTest, ATakenNameIsRefusedAndWhatStandsThereIsKept) {
  const auto folder = tessarine::test::SimHome() / "create-taken";
  std::filesystem::create_directories(folder / "sub");
  std::ofstream(folder / "kept.txt") << "kept";
  std::ofstream(folder / "victim.txt") << "victim";
  std::filesystem::create_symlink(folder / "victim.txt", folder / "link.txt");
  std::filesystem::create_symlink(folder / "nowhere.txt", folder / "dangling.txt");
  // A plain file, a link to a file, a dangling link and a folder are each refused with
  // ERROR_FILE_EXISTS.
  for (const char* name : {"kept.txt", "link.txt", "dangling.txt", "sub"}) {
    SCOPED_TRACE(name);
    SetLastError(0);
    EXPECT_EQ(CreateNew(folder / name), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  }
  EXPECT_EQ(FileText(folder / "kept.txt"), "kept");
  EXPECT_EQ(FileText(folder / "victim.txt"), "victim");
  // The dangling link was not followed, so the name it points at was not created.
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.txt"));

  SetLastError(0);
  // A missing parent folder gives a path error rather than a file error.
  EXPECT_EQ(CreateNew(folder / "missing" / "made.txt"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // The test expects this creation mode to be refused with ERROR_INVALID_PARAMETER.
  EXPECT_EQ(CreateFileW((folder / "other.txt").wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                        2 /* CREATE_ALWAYS */, FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CreateFileTest, AWritePastTheSizeAFileMayHaveFails) {
  const auto folder = tessarine::test::SimHome() / "create-limit";
  std::filesystem::create_directories(folder);
  // Under a 16-byte limit the lambda must return true. That needs the 4096-byte write to fail with
  // ERROR_FILE_TOO_LARGE after 16 bytes went through, and the handle to close.
  EXPECT_TRUE(tessarine::test::FailsUnderFileSizeLimit(16, [&] {
    const HANDLE file = CreateNew(folder / "big.txt");
    const std::string big(4096, 'x');
    DWORD written = 0;
    const bool refused = file != INVALID_HANDLE_VALUE &&
                         !WriteFile(file, big.data(), static_cast<DWORD>(big.size()), &written, nullptr) &&
                         GetLastError() == ERROR_FILE_TOO_LARGE && written == 16;
    return refused && CloseHandle(file);
  }));
}

// Access 0 asks for neither reading nor writing, only a handle to query. Full sharing lets the
// open succeed while others hold the file.
HANDLE OpenToLearnOf(const std::wstring& path) {
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The full name of the file a path reaches, or "error N".
std::wstring FinalName(const std::wstring& path) {
  const HANDLE file = OpenToLearnOf(path);
  // A failed open gives "error N", with N the code that the open set.
  if (file == INVALID_HANDLE_VALUE) return L"error " + std::to_wstring(GetLastError());
  WCHAR name[MAX_PATH] = {};
  const DWORD length =
      GetFinalPathNameByHandleW(file, name, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(file);
  // A name that fits returns its length without the NUL. A name too long returns the size it
  // needs, which is at least MAX_PATH, so both 0 and MAX_PATH or more become "error N".
  return length > 0 && length < MAX_PATH ? std::wstring(name, length)
                                         : L"error " + std::to_wstring(GetLastError());
}

// A file opened to learn of it is reached through links, and named as Windows names a file: on a
// drive with "\\?\" before it.
TEST(CreateFileTest, AFileOpenedToLearnOfItIsNamedAsItIsReached) {
  const auto folder = tessarine::test::SimHome() / "final-names";
  std::filesystem::create_directories(folder / "kept");
  std::filesystem::create_directories(folder / "links");
  std::ofstream(folder / "kept" / "map.afm") << "map";
  // The relative target resolves from the link's own folder, so ../kept/map.afm reaches the kept
  // file. chain.afm is a link to that link.
  std::filesystem::create_symlink("../kept/map.afm", folder / "links" / "map.afm");
  std::filesystem::create_symlink("map.afm", folder / "links" / "chain.afm");
  std::filesystem::create_symlink(folder / "links", folder / "linked-folder");
  // canonical resolves every link and gives the name that all the linked paths must reach.
  const std::wstring kept = std::filesystem::canonical(folder / "kept" / "map.afm").wstring();
  const std::filesystem::path onDrive = standin::NativePath(L"C:\\Data\\Book.xlsx");
  std::filesystem::create_directories(onDrive.parent_path());
  std::ofstream(onDrive) << "book";

  const struct {
    std::wstring path;
    std::wstring name;
  } cases[] = {
      {kept, kept},
      {(folder / "links" / "map.afm").wstring(), kept},
      {(folder / "links" / "chain.afm").wstring(), kept},
      {(folder / "linked-folder" / "chain.afm").wstring(), kept},
      {L"C:\\Data\\Book.xlsx", L"\\\\?\\C:\\Data\\Book.xlsx"},
      {L"c:\\data\\book.xlsx", L"\\\\?\\C:\\Data\\Book.xlsx"},
      {L"\\\\?\\C:\\Data\\Book.xlsx", L"\\\\?\\C:\\Data\\Book.xlsx"},
  };
  // A lower-case drive path is expected back with the case stored on disk, and a path that already
  // has the prefix comes back unchanged.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FinalName(c.path), c.name);
  }

  // Too small a buffer learns the size the name needs.
  const HANDLE file = OpenToLearnOf(L"C:\\Data\\Book.xlsx");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  WCHAR small[4] = {};
  EXPECT_EQ(GetFinalPathNameByHandleW(file, small, 4, FILE_NAME_NORMALIZED), 22u);    // 21 and the NUL
  EXPECT_EQ(GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED), 22u);  // 21 and the NUL
  CloseHandle(file);
}

// What cannot be opened as a file fails as on Windows, and a file whose name was taken from it
// after it was opened has no name to give.
TEST(CreateFileTest, WhatIsNoFileCannotBeOpenedToLearnOf) {
  const auto folder = tessarine::test::SimHome() / "final-refused";
  std::filesystem::create_directories(folder / "sub");
  // mkfifo makes a named pipe, which exists but is neither a regular file nor a folder.
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder / "pipe", folder / "to-pipe");
  std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
  const struct {
    const char* name;
    DWORD error;  // as Windows numbers it
  } cases[] = {
      {"missing", 2}, {"dangling", 2}, {"sub", 5}, {"pipe", 1920}, {"to-pipe", 1920},
  };
  // A missing name and a dangling link fail alike. A folder and a pipe, reached directly or
  // through a link, fail with codes of their own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(OpenToLearnOf((folder / c.name).wstring()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }

  std::ofstream(folder / "removed") << "gone";
  const HANDLE file = OpenToLearnOf((folder / "removed").wstring());
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The open handle outlives the removal of its only name.
  std::filesystem::remove(folder / "removed");
  WCHAR name[MAX_PATH] = {};
  SetLastError(0);
  // With no name left, the query fails and reports ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetFinalPathNameByHandleW(file, name, MAX_PATH, FILE_NAME_NORMALIZED), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  CloseHandle(file);
}

}  // namespace
