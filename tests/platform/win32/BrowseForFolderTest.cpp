// The shell's folder browser answered by the user driver.

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "standin/Transcript.h"
#include "standin/UserDriver.h"
#include "support/FreshSimHome.h"

namespace {

// Answers each question with the next answer in the order given and records the question's
// caption. A question beyond the last answer makes at() throw std::out_of_range, so a test fails
// if it gets more prompts than it planned.
class AnswerDriver : public standin::UserDriver {
 public:
  explicit AnswerDriver(std::vector<standin::Answer> answers) : m_answers(std::move(answers)) {}
  standin::Answer Respond(const standin::Question& question) override {
    m_captions.push_back(question.caption);
    return m_answers.at(m_next++);
  }
  std::vector<std::wstring> m_captions;

 private:
  std::vector<standin::Answer> m_answers;
  std::size_t m_next = 0;
};

// Converts an item list back to its file-system path. A failed conversion is reported, but the
// test goes on.
std::wstring PathOf(PIDLIST_ABSOLUTE pidl) {
  WCHAR path[MAX_PATH];
  EXPECT_TRUE(SHGetPathFromIDListW(pidl, path));
  return path;
}

TEST(BrowseForFolderTest, ChosenFolderComesBackAsAnItemListWithItsName) {
  const std::filesystem::path folder = tessarine::test::SimHome() / "Pictures";
  std::filesystem::create_directories(folder);
  std::ofstream(tessarine::test::SimHome() / "plain.txt") << "x";
  standin::TranscriptClear();
  // The browser refuses the first two answers, a file and a path that does not exist, and asks
  // again each time. It accepts the third, whose trailing slash is dropped from the path it
  // returns.
  AnswerDriver driver({{IDOK, (tessarine::test::SimHome() / "plain.txt").wstring()},
                       {IDOK, (tessarine::test::SimHome() / "nowhere").wstring()},
                       {IDOK, folder.wstring() + L"/"}});
  standin::ScopedUserDriver scope(driver);
  // Starts as "?" so the check below proves the browser wrote the display name.
  WCHAR name[MAX_PATH] = L"?";
  BROWSEINFOW info{};
  info.pszDisplayName = name;
  info.lpszTitle = L"Pick a Directory";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
  PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&info);
  ASSERT_NE(pidl, nullptr);
  EXPECT_EQ(PathOf(pidl), folder.wstring());
  EXPECT_STREQ(name, L"Pictures");
  // Each refusal asks again with the same caption, so three answers give three captions.
  EXPECT_EQ(driver.m_captions, std::vector<std::wstring>(3, L"Pick a Directory"));
  // The returned item list is the caller's to free with CoTaskMemFree.
  CoTaskMemFree(pidl);
  const std::vector<std::wstring> lines = standin::TranscriptLines();
  // The transcript has six lines: first the prompt, then the refusal of the file, and last the
  // accepted folder in brackets. The lines in between are not checked here.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], L"BrowseForFolder: Pick a Directory");
  EXPECT_EQ(lines[1], L"BrowseForFolder: " + (tessarine::test::SimHome() / "plain.txt").wstring() +
                          L": it is not a folder");
  EXPECT_EQ(lines[5], L"BrowseForFolder: [" + folder.wstring() + L"]");
}

TEST(BrowseForFolderTest, CancelOrNoDriverGivesNull) {
  BROWSEINFOW info{};
  info.lpszTitle = L"Pick a Directory";
  standin::TranscriptClear();
  // No driver is installed yet, so the browser cancels and the transcript records it.
  EXPECT_EQ(SHBrowseForFolderW(&info), nullptr);
  EXPECT_EQ(standin::TranscriptLines().back(), L"BrowseForFolder: [Cancel]");
  AnswerDriver driver({{IDCANCEL, tessarine::test::SimHome().wstring()}});
  standin::ScopedUserDriver scope(driver);
  EXPECT_EQ(SHBrowseForFolderW(&info), nullptr);
  EXPECT_EQ(SHBrowseForFolderW(nullptr), nullptr);
}

}  // namespace
