// The calls a save makes beyond creating and writing a file: flushing it, replacing the earlier
// file with it, finding what an earlier save left beside it, and asking whether that save's
// process still runs.

#include <fcntl.h>
#include <standin/FileFaults.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "support/FileText.h"
#include "support/FolderHolding.h"
#include "support/FreshSimHome.h"
#include "support/SocketFile.h"
#include "support/UnlistableFolder.h"
#include "support/WaitingProcess.h"

namespace {

using tessarine::test::FileText;
using tessarine::test::FolderHolding;

std::wstring Wide(const std::filesystem::path& path) {
  return path.wstring();
}

std::set<std::wstring> Found(const std::wstring& pattern) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) name += L"/";
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) name += L"@";
    names.insert(name);
  } while (FindNextFileW(search, &found));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(search));
  EXPECT_FALSE(FindClose(search));
  return names;
}

TEST(SaveCallsTest, FindFileGivesTheNamesAPatternMatches) {
  const auto folder = tessarine::test::SimHome() / "find";
  std::filesystem::create_directories(folder / "sub.opt");
  for (const char* name : {"a.opt", "B.OPT", "c.txt", "ab.txt", "options.opt.bak"})
    std::ofstream(folder / name) << "x";
  std::filesystem::create_symlink(folder / "a.opt", folder / "link.opt");
  const std::wstring at = Wide(folder) + L"\\";

  EXPECT_EQ(Found(at + L"*.opt"), (std::set<std::wstring>{L"a.opt", L"B.OPT", L"link.opt@", L"sub.opt/"}));
  EXPECT_EQ(Found(at + L"?.txt"), std::set<std::wstring>{L"c.txt"});
  EXPECT_EQ(Found(at + L"A*"), (std::set<std::wstring>{L"a.opt", L"ab.txt"}));
  EXPECT_EQ(Found(at + L"*.opt*"),
            (std::set<std::wstring>{L"a.opt", L"B.OPT", L"link.opt@", L"sub.opt/", L"options.opt.bak"}));

  WIN32_FIND_DATAW found;
  SetLastError(0);
  EXPECT_EQ(FindFirstFileW((at + L"*.dgn").c_str(), &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileW((at + L"missing\\*").c_str(), &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// A link, a pipe, a device node and a socket are found as Windows shows such files of Linux on an
// NTFS disk: reparse points, each with its tag (Microsoft's documented values). Only a plain file
// is found as an archive.
TEST(SaveCallsTest, FindFileShowsWhatIsNoPlainFileAsAReparsePoint) {
  const auto folder = tessarine::test::SimHome() / "find-special";
  std::filesystem::create_directories(folder / "folder.tmp");
  std::ofstream(folder / "plain.tmp") << "x";
  std::filesystem::create_symlink(folder / "plain.tmp", folder / "link.tmp");
  ASSERT_EQ(mkfifo((folder / "pipe.tmp").c_str(), 0600), 0);
  ASSERT_TRUE(tessarine::test::MakeSocketFile(folder / "socket.tmp"));
  std::map<std::wstring, std::pair<DWORD, DWORD>> expected = {
      {L"plain.tmp", {0x20, 0}},
      {L"folder.tmp", {0x10, 0}},
      {L"link.tmp", {0x400, 0xA000000C}},
      {L"pipe.tmp", {0x400, 0x80000024}},
      {L"socket.tmp", {0x400, 0x80000023}},
  };
  // Only root may make a device node.
  if (mknod((folder / "device.tmp").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
    expected[L"device.tmp"] = {0x400, 0x80000025};

  std::map<std::wstring, std::pair<DWORD, DWORD>> found;
  WIN32_FIND_DATAW data;
  const HANDLE search = FindFirstFileW((Wide(folder) + L"\\*.tmp").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do found[data.cFileName] = {data.dwFileAttributes, data.dwReserved0};
  while (FindNextFileW(search, &data));
  FindClose(search);
  EXPECT_EQ(found, expected);
}

// A replacement that fails at one of its steps leaves the files where Windows documents they are
// after that failure, when no backup name is given.
TEST(SaveCallsTest, AReplacementThatFailsAtAStepLeavesTheFilesWhereWindowsSays) {
  const struct {
    DWORD error;  // as Windows numbers it
    std::map<std::string, std::string> after;
  } cases[] = {
      // The replaced file could not be removed: both keep their names.
      {1175, {{"kept.opt", "earlier"}, {"new", "replacement"}}},
      // The replacement could not be moved: the replaced file is gone.
      {1176, {{"new", "replacement"}}},
      // The replacement could not be moved: the replaced file is kept under another name.
      {1177, {{"new", "replacement"}, {"aside", "earlier"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const auto folder = tessarine::test::SimHome() / ("replace-fails-" + std::to_string(c.error));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "kept.opt") << "earlier";
    std::ofstream(folder / "new") << "replacement";

    standin::FailNextReplaceFile(c.error);
    SetLastError(0);
    EXPECT_FALSE(ReplaceFileW(Wide(folder / "kept.opt").c_str(), Wide(folder / "new").c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), c.error);
    std::map<std::string, std::string> held = FolderHolding(folder);
    // Windows picks the other name itself; it is beside the replaced file's.
    for (auto at = held.begin(); at != held.end();)
      if (at->first != "kept.opt" && at->first != "new") {
        EXPECT_TRUE(at->first.starts_with("~RF") && at->first.ends_with(".TMP")) << at->first;
        held["aside"] = at->second;
        at = held.erase(at);
      } else {
        ++at;
      }
    EXPECT_EQ(held, c.after);
  }
  // Each failure is asked for once: the next replacement is made.
  const auto folder = tessarine::test::SimHome() / "replace-fails-1175";
  EXPECT_TRUE(ReplaceFileW(Wide(folder / "kept.opt").c_str(), Wide(folder / "new").c_str(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr));
  EXPECT_EQ(FolderHolding(folder), (std::map<std::string, std::string>{{"kept.opt", "replacement"}}));
}

// In a folder the user may write but not list, the folder cannot be opened to sync it: a
// replacement or a move is made all the same, and reported made.
TEST(SaveCallsTest, AFolderThatCannotBeListedTakesReplacementsAndMoves) {
  TESSARINE_NEEDS_UNLISTABLE_FOLDERS();
  const auto folder = tessarine::test::SimHome() / "unlistable";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "kept.opt") << "earlier";
  std::ofstream(folder / "new") << "replacement";
  std::ofstream(folder / "moving") << "moved";
  ASSERT_TRUE(tessarine::test::MakeUnlistable(folder));

  EXPECT_TRUE(tessarine::test::InUnlistingChild([&] {
    const bool unlistable = open(folder.c_str(), O_RDONLY | O_DIRECTORY) < 0 && errno == EACCES;
    return unlistable &&
           ReplaceFileW(Wide(folder / "kept.opt").c_str(), Wide(folder / "new").c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) &&
           MoveFileExW(Wide(folder / "moving").c_str(), Wide(folder / "moved.opt").c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }));
  ASSERT_TRUE(tessarine::test::MakeListable(folder));
  EXPECT_EQ(FolderHolding(folder),
            (std::map<std::string, std::string>{{"kept.opt", "replacement"}, {"moved.opt", "moved"}}));
}

TEST(SaveCallsTest, ReplaceFileKeepsTheReplacedFilesPermissions) {
  const auto folder = tessarine::test::SimHome() / "replace";
  std::filesystem::create_directories(folder / "folder.opt");
  std::ofstream(folder / "kept.opt") << "earlier";
  chmod((folder / "kept.opt").c_str(), 0600);
  std::ofstream(folder / "new") << "replacement";
  chmod((folder / "new").c_str(), 0644);

  ASSERT_TRUE(ReplaceFileW(Wide(folder / "kept.opt").c_str(), Wide(folder / "new").c_str(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr));
  EXPECT_EQ(FileText(folder / "kept.opt"), "replacement");
  EXPECT_FALSE(std::filesystem::exists(folder / "new"));
  struct stat kept {};
  ASSERT_EQ(stat((folder / "kept.opt").c_str(), &kept), 0);
  EXPECT_EQ(kept.st_mode & 07777, 0600u);

  // Nothing to replace, a folder in the way, or no replacement: nothing changes.
  std::ofstream(folder / "new") << "replacement";
  const struct {
    const char* replaced;
    const char* replacement;
    DWORD error;
  } cases[] = {
      {"absent.opt", "new", ERROR_FILE_NOT_FOUND},
      {"folder.opt", "new", ERROR_ACCESS_DENIED},
      {"kept.opt", "absent", ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replaced);
    SetLastError(0);
    EXPECT_FALSE(ReplaceFileW(Wide(folder / c.replaced).c_str(), Wide(folder / c.replacement).c_str(),
                              nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(FileText(folder / "new"), "replacement");
  EXPECT_EQ(FileText(folder / "kept.opt"), "replacement");
  EXPECT_FALSE(std::filesystem::exists(folder / "absent.opt"));
}

TEST(SaveCallsTest, FlushFileBuffersTakesAFilesHandleOnly) {
  const auto path = tessarine::test::SimHome() / "flushed.txt";
  const HANDLE file =
      CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "bytes", 5, &written, nullptr));
  EXPECT_TRUE(FlushFileBuffers(file));
  ASSERT_TRUE(CloseHandle(file));
  EXPECT_EQ(FileText(path), "bytes");
  SetLastError(0);
  EXPECT_FALSE(FlushFileBuffers(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(SaveCallsTest, AProcessRunsUntilItHasEnded) {
  DWORD code = 0;
  const HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
  ASSERT_NE(self, nullptr);
  ASSERT_TRUE(GetExitCodeProcess(self, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_TRUE(CloseHandle(self));
  EXPECT_FALSE(GetExitCodeProcess(self, &code));

  tessarine::test::WaitingProcess waiting;
  const pid_t child = waiting.Pid();
  ASSERT_GT(child, 0);
  const HANDLE opened = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(child));
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(GetExitCodeProcess(opened, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  waiting.LetGo();
  ASSERT_TRUE(GetExitCodeProcess(opened, &code));
  EXPECT_NE(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_TRUE(CloseHandle(opened));

  SetLastError(0);
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(child)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(SaveCallsTest, TheComputersNameIsTheHostsInCapitals) {
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  std::wstring expected;
  for (const char* at = host; *at != '\0' && *at != '.' && expected.size() < 15; ++at)
    expected += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(*at)));

  DWORD size = 1;
  WCHAR small[1];
  EXPECT_FALSE(GetComputerNameW(small, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
  EXPECT_EQ(size, expected.size() + 1);
  WCHAR name[MAX_COMPUTERNAME_LENGTH + 1];
  size = MAX_COMPUTERNAME_LENGTH + 1;
  ASSERT_TRUE(GetComputerNameW(name, &size));
  EXPECT_EQ(std::wstring(name, size), expected);
}

}  // namespace
