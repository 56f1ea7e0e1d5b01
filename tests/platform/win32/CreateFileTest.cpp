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
  EXPECT_EQ(written, 6u);
  ASSERT_TRUE(CloseHandle(file));
  EXPECT_EQ(FileText(folder / "made.txt"), "first second");

  SetLastError(0);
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
  for (const char* name : {"kept.txt", "link.txt", "dangling.txt", "sub"}) {
    SCOPED_TRACE(name);
    SetLastError(0);
    EXPECT_EQ(CreateNew(folder / name), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  }
  EXPECT_EQ(FileText(folder / "kept.txt"), "kept");
  EXPECT_EQ(FileText(folder / "victim.txt"), "victim");
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.txt"));

  SetLastError(0);
  EXPECT_EQ(CreateNew(folder / "missing" / "made.txt"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(CreateFileW((folder / "other.txt").wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                        2 /* CREATE_ALWAYS */, FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CreateFileTest, AWritePastTheSizeAFileMayHaveFails) {
  const auto folder = tessarine::test::SimHome() / "create-limit";
  std::filesystem::create_directories(folder);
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

}  // namespace
