/*
 * Tests the colour helpers: the 56-entry default Palette and its nearest-colour search,
 * ApplyTint's lightening and darkening, hex colour parsing, and the Interior* functions that
 * report a Fill as Excel's Interior object does.
 */
#include <excelsim/CellFormat.h>
#include <excelsim/Color.h>
#include <gtest/gtest.h>

namespace excelsim {
namespace {

TEST(Palette, StartsAsExcelsDefaultPalette) {
  Palette palette;
  EXPECT_EQ(palette.Color(1), MakeXlRgb(0, 0, 0));
  EXPECT_EQ(palette.Color(2), MakeXlRgb(255, 255, 255));
  EXPECT_EQ(palette.Color(3), MakeXlRgb(255, 0, 0));
  EXPECT_EQ(palette.Color(56), MakeXlRgb(0x33, 0x33, 0x33));
  // Indices outside 1 to 56 answer 0 rather than failing.
  EXPECT_EQ(palette.Color(0), 0);
  EXPECT_EQ(palette.Color(57), 0);
}

TEST(Palette, NearestIndexFindsTheClosestEntry) {
  Palette palette;
  // No entry matches exactly, so the closest one, index 3 (pure red), is chosen.
  EXPECT_EQ(palette.NearestIndex(MakeXlRgb(250, 5, 5)), 3);
  // SetColor changes the palette, and NearestIndex searches the current entries, so the exact
  // match now wins at 40.
  palette.SetColor(40, MakeXlRgb(1, 2, 3));
  EXPECT_EQ(palette.NearestIndex(MakeXlRgb(1, 2, 3)), 40);
}

struct TintCase {
  XlRgb base;
  double tint;
  XlRgb expected;
};

class TintCases : public ::testing::TestWithParam<TintCase> {};

// A tolerance of 1 per channel allows for rounding in the conversion to HLS and back.
TEST_P(TintCases, LightensOrDarkensInHls) {
  XlRgb got = ApplyTint(GetParam().base, GetParam().tint);
  EXPECT_NEAR(RedOf(got), RedOf(GetParam().expected), 1);
  EXPECT_NEAR(GreenOf(got), GreenOf(GetParam().expected), 1);
  EXPECT_NEAR(BlueOf(got), BlueOf(GetParam().expected), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tints, TintCases,
    ::testing::Values(TintCase{MakeXlRgb(0x44, 0x72, 0xC4), 0, MakeXlRgb(0x44, 0x72, 0xC4)},
                      TintCase{MakeXlRgb(255, 255, 255), -0.5, MakeXlRgb(128, 128, 128)},
                      TintCase{MakeXlRgb(0, 0, 0), 0.5, MakeXlRgb(128, 128, 128)},
                      TintCase{MakeXlRgb(0x44, 0x72, 0xC4), 0.7999816888943144, MakeXlRgb(0xDA, 0xE3, 0xF3)},
                      TintCase{MakeXlRgb(0xED, 0x7D, 0x31), -0.249977111117893,
                               MakeXlRgb(0xC5, 0x5A, 0x11)}));

TEST(Color, HexColoursReadWithOrWithoutAlpha) {
  // Eight digits are read as alpha followed by RGB, and the alpha is dropped.
  EXPECT_EQ(ParseHexColor(L"FF112233"), MakeXlRgb(0x11, 0x22, 0x33));
  EXPECT_EQ(ParseHexColor(L"112233"), MakeXlRgb(0x11, 0x22, 0x33));
  // Text that is too short, or that holds non-hex digits, yields 0.
  EXPECT_EQ(ParseHexColor(L"xyz"), 0);
  EXPECT_EQ(ParseHexColor(L"GG112233"), 0);
}

TEST(Interior, AnswersAsExcelsInteriorObject) {
  Palette palette;
  Fill none;
  // A default Fill has no pattern, so the colour index is xlNone while Color still reports white.
  EXPECT_EQ(InteriorColorIndex(none, palette), xlNone);
  EXPECT_EQ(InteriorColor(none), MakeXlRgb(255, 255, 255));
  EXPECT_EQ(InteriorPatternColorIndex(none, palette), xlAutomatic);
  Fill red{xlPatternSolid, XlColor::Rgb(MakeXlRgb(255, 0, 0)), XlColor::Automatic()};
  // An RGB fill colour is mapped back to an index through the palette: red becomes 3.
  EXPECT_EQ(InteriorColorIndex(red, palette), 3);
  EXPECT_EQ(InteriorColor(red), MakeXlRgb(255, 0, 0));
  Fill grid{xlPatternGrid, XlColor::Automatic(), XlColor::Rgb(MakeXlRgb(0, 0, 255))};
  // An automatic foreground colour reports xlAutomatic, while the pattern colour is still mapped
  // through the palette.
  EXPECT_EQ(InteriorColorIndex(grid, palette), xlAutomatic);
  EXPECT_EQ(InteriorPatternColorIndex(grid, palette), 5);
}

}  // namespace
}  // namespace excelsim
