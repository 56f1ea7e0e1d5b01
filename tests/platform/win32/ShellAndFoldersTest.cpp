/*
 * Checks the shell calls used to open documents and links and to find the user's folders.
 * ShellExecuteW is expected to record each request rather than open anything: in a list read back
 * by standin::ShellRequests, as a line in the transcript, and as a line in shell.log under the
 * simulator home. SHGetFolderPathW, SHGetSpecialFolderPathW and the item list from
 * SHGetSpecialFolderLocation must all name the same directory beneath SimHome, and that directory
 * must exist after the call.
 */
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "standin/Shell.h"
#include "standin/Transcript.h"
#include "support/FreshSimHome.h"

namespace {

std::wstring Wide(const std::filesystem::path& path) {
  return path.wstring();
}

TEST(ShellExecuteTest, RecordsWhatItWasAskedToOpenWithoutOpeningIt) {
  // Both records are cleared first, so that only this test's two calls are counted.
  standin::ClearShellRequests();
  standin::TranscriptClear();
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", L"C:\\Norvo\\Tessarine.chm", nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success as a value above 32; values of 32 or less are error codes.
  EXPECT_GT(result, 32);
  // The operation is null here, and it must still be recorded as "open".
  ShellExecuteW(nullptr, nullptr, L"https://example.com/support", L"--x", L"C:\\", SW_SHOW);

  const auto requests = standin::ShellRequests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ(L"open", requests[0].operation);
  EXPECT_EQ(L"C:\\Norvo\\Tessarine.chm", requests[0].file);
  EXPECT_EQ(SW_SHOWNORMAL, requests[0].showCommand);
  EXPECT_EQ(L"open", requests[1].operation);
  EXPECT_EQ(L"--x", requests[1].parameters);
  EXPECT_EQ(L"C:\\", requests[1].directory);

  // A transcript line joins the operation, the file and the parameters; the directory does not
  // appear in it.
  EXPECT_EQ((std::vector<std::wstring>{L"Shell: open C:\\Norvo\\Tessarine.chm",
                                       L"Shell: open https://example.com/support --x"}),
            standin::TranscriptLines());
  // Only the last line of the log is compared, so lines written before this test do not affect the
  // result.
  std::ifstream log(tessarine::test::SimHome() / "shell.log");
  std::string last;
  for (std::string line; std::getline(log, line);) last = line;
  EXPECT_EQ("open https://example.com/support --x", last);
}

TEST(ShellExecuteTest, AnEmptyFileIsNotFound) {
  // An empty file name gives 2, the file-not-found result, instead of a recorded request.
  EXPECT_EQ(2, reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"", nullptr, nullptr, SW_SHOW)));
}

TEST(SpecialFolderTest, FoldersLiveUnderTheSimulatorHomeAndAreMadeOnDemand) {
  struct Case {
    int csidl;
    std::filesystem::path relative;
  };
  const Case cases[] = {{CSIDL_PERSONAL, "Documents"},
                        {CSIDL_APPDATA, std::filesystem::path("AppData") / "Roaming"},
                        {CSIDL_LOCAL_APPDATA, std::filesystem::path("AppData") / "Local"},
                        {CSIDL_COMMON_APPDATA, "ProgramData"}};
  for (const Case& c : cases) {
    const auto expected = tessarine::test::SimHome() / c.relative;
    WCHAR path[MAX_PATH];
    ASSERT_EQ(S_OK, SHGetFolderPathW(nullptr, c.csidl, nullptr, SHGFP_TYPE_CURRENT, path)) << c.csidl;
    EXPECT_EQ(Wide(expected), path);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    WCHAR special[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, special, c.csidl, FALSE));
    EXPECT_EQ(Wide(expected), special);
  }
  WCHAR path[MAX_PATH];
  // 0x7F is not among the ids in the table above; it must be refused by both calls.
  EXPECT_EQ(E_INVALIDARG, SHGetFolderPathW(nullptr, 0x7F, nullptr, SHGFP_TYPE_CURRENT, path));
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, 0x7F, FALSE));
}

TEST(SpecialFolderTest, AnItemListGivesTheSamePath) {
  PIDLIST_ABSOLUTE items = nullptr;
  ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &items));
  WCHAR path[MAX_PATH];
  ASSERT_TRUE(SHGetPathFromIDListW(items, path));
  ILFree(items);
  EXPECT_EQ(Wide(tessarine::test::SimHome() / "Documents"), path);
  EXPECT_EQ(E_INVALIDARG, SHGetSpecialFolderLocation(nullptr, 0x7F, &items));
  // A failed lookup must also leave the out pointer null.
  EXPECT_EQ(nullptr, items);
}

}  // namespace
