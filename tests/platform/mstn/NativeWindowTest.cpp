/*
 * Checks that the main window handle is stable, visible, top-level and found by its class name,
 * and that a live window is made again after the old one is destroyed.
 */
#include "MstnTestSession.h"

using NativeWindowTest = MstnTest;

TEST_F(NativeWindowTest, MainWindowIsOneVisibleTopLevelWindowMadeAgainWhenDestroyed) {
  HWND main = mdlNativeWindow_getMainHandle(0);
  ASSERT_NE(nullptr, main);
  EXPECT_EQ(main, mdlNativeWindow_getMainHandle(0));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(nullptr, GetParent(main));
  EXPECT_EQ(main, FindWindowW(L"MicroStation", nullptr));
  DestroyWindow(main);
  HWND again = mdlNativeWindow_getMainHandle(0);
  EXPECT_TRUE(IsWindow(again));
}
