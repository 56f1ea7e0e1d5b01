/*
 * Checks the message spy, which writes a JSON line for each sent or posted message to the file
 * named by TESSARINE_SPY. The variable is set during static initialisation. The test truncates the
 * file, sends and posts to its own window, pumps the queue, then reads the file back. It keeps
 * only lines carrying its window's caption, so messages to other windows do not disturb the count.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "standin/MessageLoop.h"
#include "support/FreshSimHome.h"

namespace {

// The spy reads its variable once, at the first message of the process, so it is set before
// any test runs, to a file that lasts as long as the process.
const std::filesystem::path& SpyFile() {
  static const std::filesystem::path file = tessarine::test::ProcessFolder() / "spy.jsonl";
  return file;
}
// Runs at namespace-scope initialisation, before main and so before any test sends a message.
const bool kSpyConfigured = [] { return setenv("TESSARINE_SPY", SpyFile().c_str(), 1) == 0; }();

std::vector<nlohmann::json> SpyLinesFor(const std::string& caption) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(SpyFile());
  for (std::string line; std::getline(in, line);) {
    auto entry = nlohmann::json::parse(line);
    // Captions are compared as UTF-8 bytes, the form the expected caption below is written in; a
    // line that is not JSON makes parse throw.
    if (entry.at("caption") == caption) lines.push_back(std::move(entry));
  }
  return lines;
}

TEST(MessageSpyTest, WritesOneJsonLinePerSentOrPostedMessage) {
  ASSERT_TRUE(kSpyConfigured);
  std::ofstream(SpyFile(), std::ios::trunc).close();  // only this test's messages
  test::Windows windows;
  HWND window = windows.Make(L"Spied \u00e9");
  const BYTE payload[] = {0x00, 0x01, 0xFE, 0xFF};
  COPYDATASTRUCT data{1, sizeof payload, const_cast<BYTE*>(payload)};
  SendMessageW(window, WM_COPYDATA, 77, reinterpret_cast<LPARAM>(&data));
  PostMessageW(window, WM_USER + 101, 12, 5);
  // Runs the queue so the posted message is handled before the file is read.
  standin::PumpMessages();

  const auto lines = SpyLinesFor("Spied \xC3\xA9");
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("SendMessageW", lines[0].at("call"));
  EXPECT_EQ(static_cast<unsigned>(WM_COPYDATA), lines[0].at("message"));
  EXPECT_EQ(77u, lines[0].at("wParam"));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(window), lines[0].at("hwnd"));
  EXPECT_EQ(1u, lines[0].at("copydata").at("kind"));
  EXPECT_EQ(4u, lines[0].at("copydata").at("size"));
  // The four payload bytes in base64, with dwData logged as kind and cbData as size.
  EXPECT_EQ("AAH+/w==", lines[0].at("copydata").at("base64"));
  EXPECT_FALSE(lines[0].at("time").get<std::string>().empty());

  EXPECT_EQ("PostMessageW", lines[1].at("call"));
  EXPECT_EQ(static_cast<unsigned>(WM_USER + 101), lines[1].at("message"));
  EXPECT_EQ(12u, lines[1].at("wParam"));
  EXPECT_EQ(5, lines[1].at("lParam"));
  EXPECT_FALSE(lines[1].contains("copydata"));
}

}  // namespace
