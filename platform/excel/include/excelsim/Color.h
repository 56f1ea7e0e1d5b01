#pragma once
// Colours as Excel's object model gives them (red in the low byte: R + 256 G + 65536 B), the
// workbook palette of 56 colours and the resolution of theme colours with tints.

#include <array>
#include <string>

namespace excelsim {

// Excel's "Color" value: R + 256 * G + 65536 * B.
using XlRgb = long;

inline constexpr XlRgb MakeXlRgb(int r, int g, int b) {
  return r | (g << 8) | (b << 16);
}
inline constexpr int RedOf(XlRgb c) {
  return c & 0xFF;
}
inline constexpr int GreenOf(XlRgb c) {
  return (c >> 8) & 0xFF;
}
inline constexpr int BlueOf(XlRgb c) {
  return (c >> 16) & 0xFF;
}

// A colour of a font, border or fill: Excel's automatic colour, or a concrete one.
struct XlColor {
  bool automatic = true;
  XlRgb rgb = 0;

  static XlColor Automatic() { return {}; }
  static XlColor Rgb(XlRgb rgb) { return {false, rgb}; }
  bool operator==(const XlColor&) const = default;
};

// ColorIndex 1-56 to RGB. Starts as Excel's default palette; a workbook may replace entries.
class Palette {
 public:
  Palette();                     // Excel's default palette, read from the data folder
  XlRgb Color(int index) const;  // index 1-56; black outside
  void SetColor(int index, XlRgb rgb);
  // The palette entry nearest to a colour (as Excel answers ColorIndex for an RGB colour).
  int NearestIndex(XlRgb rgb) const;

 private:
  std::array<XlRgb, 56> m_colors{};
};

// Applies an Open XML tint (-1 darker to 1 lighter) in HLS space, as Excel does.
XlRgb ApplyTint(XlRgb rgb, double tint);

// "FF112233" or "112233" (ARGB or RGB hex) to an Excel colour; black when unreadable.
XlRgb ParseHexColor(const std::wstring& hex);

}  // namespace excelsim
