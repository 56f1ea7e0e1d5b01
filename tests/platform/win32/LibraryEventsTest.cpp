// Libraries attached and detached: observers hear of a library's first load and of its last free,
// and an observer that refuses a library fails its load.

#include <standin/LibraryEvents.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_events;
bool g_refuse = false;

bool Loaded(HMODULE module) {
  g_events.push_back(module != nullptr ? "loaded" : "loaded null");
  return !g_refuse;
}

void Unloading(HMODULE) {
  g_events.push_back("unloading");
}

std::wstring ServerPath() {
  const std::string path = TESSARINE_BINARY_DIR "/tests/PlainLibrary.so";
  return std::wstring(path.begin(), path.end());
}

TEST(LibraryEventsTest, ALibraryIsAttachedOnceAndDetachedWithItsLastReference) {
  static const bool added = [] {
    standin::AddLibraryObserver(&Loaded, &Unloading);
    return true;
  }();
  ASSERT_TRUE(added);
  g_events.clear();
  g_refuse = false;
  const HMODULE first = LoadLibraryW(ServerPath().c_str());
  ASSERT_NE(first, nullptr);
  const HMODULE second = LoadLibraryW(ServerPath().c_str());
  EXPECT_EQ(second, first);
  EXPECT_EQ(g_events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ(g_events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(g_events, (std::vector<std::string>{"loaded", "unloading"}));

  // A refused library is not loaded.
  g_events.clear();
  g_refuse = true;
  EXPECT_EQ(LoadLibraryW(ServerPath().c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  g_refuse = false;
  const HMODULE again = LoadLibraryW(ServerPath().c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"loaded", "loaded"}));
  FreeLibrary(again);
}

}  // namespace
