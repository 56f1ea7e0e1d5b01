// The application object of a library loaded with LoadLibraryW: run under the library's own module
// state when the library is attached, ended when its last reference is freed.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <standin/SimHome.h>
#include <standin/Transcript.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FreshSimHome.h"

namespace {

std::vector<std::wstring> LibraryLines() {
  std::vector<std::wstring> lines;
  for (const std::wstring& line : standin::TranscriptLines())
    if (line.rfind(L"AppLibrary: ", 0) == 0) lines.push_back(line.substr(12));
  return lines;
}

TEST(LibraryAppTest, ALibrarysApplicationRunsUnderItsOwnStateFromLoadToUnload) {
  const std::string path = TESSARINE_BINARY_DIR "/tests/AppLibrary.so";
  standin::TranscriptClear();
  const HMODULE library = LoadLibraryW(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(LibraryLines(), std::vector<std::wstring>{L"InitInstance: own state, app AppLibrary"});
  using InstanceOf = HINSTANCE (*)();
  using AnyFunction = void (*)();
  auto instance = reinterpret_cast<InstanceOf>(
      reinterpret_cast<AnyFunction>(GetProcAddress(library, "AppLibraryInstance")));
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance(), library);
  // The program's own state is untouched.
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_NE(AfxGetInstanceHandle(), library);
  ASSERT_TRUE(FreeLibrary(library));
  EXPECT_EQ(LibraryLines(), (std::vector<std::wstring>{L"InitInstance: own state, app AppLibrary",
                                                       L"ExitInstance: own state, app AppLibrary"}));
}

// Users name folders and files in every language; the application takes its name from the
// library's file name whatever the process's locale.
TEST(LibraryAppTest, ALibraryNamedOutsideAsciiGivesItsApplicationThatName) {
  const std::filesystem::path copy = tessarine::test::SimHome() / u8"Biblioth\u00e8que \u00c9t\u00e9.so";
  std::filesystem::copy_file(TESSARINE_BINARY_DIR "/tests/AppLibrary.so", copy);
  standin::TranscriptClear();
  const HMODULE library = LoadLibraryW(standin::WidePath(copy).c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(LibraryLines(),
            std::vector<std::wstring>{L"InitInstance: own state, app Biblioth\u00e8que \u00c9t\u00e9"});
  ASSERT_TRUE(FreeLibrary(library));
}

}  // namespace
