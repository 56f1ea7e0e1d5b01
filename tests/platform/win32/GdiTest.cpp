// System colours and metrics of Windows 10's default scheme, and brushes that know their colour.

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(GdiTest, SystemColoursAreThoseOfTheDefaultScheme) {
  // Windows 10's defaults: white windows, black text, the blue highlight RGB(0, 120, 215).
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0x000000u);
  // A COLORREF keeps red in its low byte, so RGB(0, 120, 215) reads as 0xD77800.
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0xD77800u);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), 0xFFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), 0x6D6D6Du);
  EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTIONTEXT), 0x000000u);
  // An index outside the known colours gives 0, as does the unknown metric in the next test.
  EXPECT_EQ(GetSysColor(99), 0u);
  LOGBRUSH brush{};
  // GetObjectW returns the number of bytes it filled, so a full LOGBRUSH is expected here.
  ASSERT_EQ(GetObjectW(GetSysColorBrush(COLOR_HIGHLIGHT), sizeof brush, &brush),
            static_cast<int>(sizeof brush));
  EXPECT_EQ(brush.lbColor, 0xD77800u);
}

TEST(GdiTest, SystemMetricsAtNinetySixDotsPerInch) {
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_EQ(GetSystemMetrics(1234), 0);
}

TEST(GdiTest, BrushesKeepTheirColourAndStockOnesOutliveDeletion) {
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  LOGBRUSH brush{};
  ASSERT_NE(GetObjectW(red, sizeof brush, &brush), 0);
  EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
  // With red in the low byte, RGB(255, 0, 0) is 0x0000FF.
  EXPECT_EQ(brush.lbColor, 0x0000FFu);
  // A buffer too small for a LOGBRUSH gets nothing, and the call returns 0.
  EXPECT_EQ(GetObjectW(red, 2, &brush), 0);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(GetObjectW(red, sizeof brush, &brush), 0);
  // Once deleted, the handle is unknown: neither GetObjectW nor a second DeleteObject succeeds.
  EXPECT_FALSE(DeleteObject(red));

  const HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
  // Deleting a stock object reports success, yet the same brush still answers afterwards.
  EXPECT_TRUE(DeleteObject(black));
  ASSERT_NE(GetObjectW(black, sizeof brush, &brush), 0);
  EXPECT_EQ(brush.lbColor, 0u);
  ASSERT_NE(GetObjectW(GetStockObject(NULL_BRUSH), sizeof brush, &brush), 0);
  EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_NULL));
  // A stock object index that is not known gives null.
  EXPECT_EQ(GetStockObject(42), nullptr);
}

}  // namespace
