#pragma once
// What a dialog of the application shows as its icons, checked against the icon file itself.

#include <gtest/gtest.h>
#include <standin/Icons.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tessarine::test {

// The dialog shows the application's icon: the 32-pixel image of resources/app/Tessarine.ico big
// and its 16-pixel image small.
inline void ExpectApplicationIcons(HWND dialog) {
  std::ifstream file(std::filesystem::path(TESSARINE_SOURCE_DIR) / "resources/app/Tessarine.ico",
                     std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  // Two 32-bit images behind the header and its two entries: 16 pixels square, then 32.
  constexpr std::size_t kSmallStart = 6 + 2 * 16;
  constexpr std::size_t kSmallSize = 40 + 16 * 16 * 4 + 16 * 4;
  constexpr std::size_t kBigSize = 40 + 32 * 32 * 4 + 32 * 4;
  ASSERT_EQ(bytes.size(), kSmallStart + kSmallSize + kBigSize);
  const std::vector<unsigned char> small(bytes.begin() + kSmallStart,
                                         bytes.begin() + kSmallStart + kSmallSize);
  const std::vector<unsigned char> big(bytes.begin() + kSmallStart + kSmallSize, bytes.end());

  const auto bigIcon =
      standin::DescribeIcon(reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0)));
  const auto smallIcon =
      standin::DescribeIcon(reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0)));
  ASSERT_TRUE(bigIcon && smallIcon);
  EXPECT_EQ(bigIcon->width, 32);
  EXPECT_EQ(bigIcon->ImageFor(bigIcon->width, bigIcon->height).bytes, big);
  EXPECT_EQ(smallIcon->width, 16);
  EXPECT_EQ(smallIcon->ImageFor(smallIcon->width, smallIcon->height).bytes, small);
}

}  // namespace tessarine::test
