// The process's current folder.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FreshSimHome.h"

namespace {

// The current folder belongs to the whole process. SetUp saves it and TearDown restores it, so
// later tests do not run inside a folder that a test changed to.
class CurrentDirectoryTest : public testing::Test {
 protected:
  void SetUp() override { m_before = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(m_before); }
  std::filesystem::path m_before;
};

TEST_F(CurrentDirectoryTest, AFolderBecomesCurrentAndIsGivenBack) {
  const std::filesystem::path folder = tessarine::test::SimHome() / "Latest";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.wstring().c_str()));
  // The change is also seen through std::filesystem::current_path, not only through the Windows
  // call.
  EXPECT_EQ(std::filesystem::current_path(), folder);
  wchar_t buffer[1024] = {};
  const DWORD length = GetCurrentDirectoryW(1024, buffer);
  EXPECT_EQ(std::wstring(buffer), folder.wstring());
  // On success the returned length excludes the NUL.
  EXPECT_EQ(length, folder.wstring().size());
  // A buffer too small is told the size it needs, its NUL included.
  EXPECT_EQ(GetCurrentDirectoryW(3, buffer), folder.wstring().size() + 1);
  EXPECT_EQ(GetCurrentDirectoryW(0, nullptr), folder.wstring().size() + 1);
}

TEST_F(CurrentDirectoryTest, AFolderNamedOutsideAsciiIsGivenBackWhateverTheLocale) {
  const std::wstring name = L"F\u00f6lder \U0001F600";
  const std::filesystem::path folder = tessarine::test::SimHome() / "F\u00f6lder \U0001F600";
  std::filesystem::create_directories(folder);
  // The folder is passed with a forward slash and its exact wide name, and the same string is
  // expected back unchanged.
  ASSERT_TRUE(SetCurrentDirectoryW((tessarine::test::SimHome().wstring() + L"/" + name).c_str()));
  wchar_t buffer[1024] = {};
  ASSERT_GT(GetCurrentDirectoryW(1024, buffer), 0u);
  EXPECT_EQ(std::wstring(buffer), tessarine::test::SimHome().wstring() + L"/" + name);
}

TEST_F(CurrentDirectoryTest, OnlyAnExistingFolderCanBecomeCurrent) {
  const std::filesystem::path file = tessarine::test::SimHome() / "file.txt";
  std::ofstream(file) << "x";
  struct Case {
    std::wstring path;
    DWORD error;
  };
  // A missing folder, a file and an empty path are each refused with their own code, and the
  // current folder stays as SetUp found it.
  for (const Case& test : {Case{(tessarine::test::SimHome() / "missing").wstring(), ERROR_PATH_NOT_FOUND},
                           Case{file.wstring(), ERROR_DIRECTORY}, Case{L"", ERROR_INVALID_PARAMETER}}) {
    EXPECT_FALSE(SetCurrentDirectoryW(test.path.c_str()));
    EXPECT_EQ(GetLastError(), test.error);
    EXPECT_EQ(std::filesystem::current_path(), m_before);
  }
}

}  // namespace
