/*
 * Holds the 56-colour palette, loaded once from a CSV data file, and converts colours. It finds
 * the nearest palette index, tints through lightness in HSL, and turns six- or eight-digit hex
 * text into RGB.
 */
#include "excelsim/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <sstream>

namespace excelsim {

namespace {

// A non-empty TESSARINE_DATA_DIR overrides the directory compiled in.
std::string DataDir() {
  if (const char* dir = std::getenv("TESSARINE_DATA_DIR"); dir && *dir) return dir;
  return TESSARINE_DATA_DIR;
}

// Lines "index,red,green,blue" after comment lines and the header.
std::array<XlRgb, 56> ReadDefaultPalette() {
  // Entries the file does not set stay 0, and all of them stay 0 when it cannot be opened. Lines
  // with an index outside 1 to 56 or with too few numbers are skipped.
  std::array<XlRgb, 56> colors{};
  std::ifstream in(DataDir() + "/excel-default-palette.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    int index = 0, r = 0, g = 0, b = 0;
    if (!(fields >> index >> r >> g >> b) || index < 1 || index > 56) continue;
    colors[index - 1] = MakeXlRgb(r, g, b);
  }
  return colors;
}

double HueToRgb(double m1, double m2, double hue) {
  if (hue < 0) hue += 1;
  if (hue > 1) hue -= 1;
  if (hue < 1.0 / 6) return m1 + (m2 - m1) * hue * 6;
  if (hue < 0.5) return m2;
  if (hue < 2.0 / 3) return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6;
  return m1;
}

}  // namespace

Palette::Palette() {
  // The file is read at the first construction only; each Palette then holds its own copy, so
  // SetColor changes only that one.
  static const std::array<XlRgb, 56> defaults = ReadDefaultPalette();
  m_colors = defaults;
}

XlRgb Palette::Color(int index) const {
  return index >= 1 && index <= 56 ? m_colors[index - 1] : 0;
}

void Palette::SetColor(int index, XlRgb rgb) {
  if (index >= 1 && index <= 56) m_colors[index - 1] = rgb;
}

// Uses squared distance in RGB; on a tie the lower index is kept, since only a strictly smaller
// distance replaces the best.
int Palette::NearestIndex(XlRgb rgb) const {
  int best = 1;
  long bestDistance = -1;
  for (int i = 0; i < 56; ++i) {
    long dr = RedOf(rgb) - RedOf(m_colors[i]), dg = GreenOf(rgb) - GreenOf(m_colors[i]),
         db = BlueOf(rgb) - BlueOf(m_colors[i]);
    long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) bestDistance = distance, best = i + 1;
  }
  return best;
}

XlRgb ApplyTint(XlRgb rgb, double tint) {
  if (tint == 0) return rgb;
  double r = RedOf(rgb) / 255.0, g = GreenOf(rgb) / 255.0, b = BlueOf(rgb) / 255.0;
  double maxc = std::max({r, g, b}), minc = std::min({r, g, b});
  double l = (maxc + minc) / 2, h = 0, s = 0;
  if (maxc != minc) {
    double d = maxc - minc;
    s = l > 0.5 ? d / (2 - maxc - minc) : d / (maxc + minc);
    if (maxc == r)
      h = (g - b) / d + (g < b ? 6 : 0);
    else if (maxc == g)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    h /= 6;
  }
  // A negative tint scales lightness toward 0 and a positive one moves it toward 1: lightness 0.5
  // with tint 0.4 becomes 0.5 * 0.6 + 0.4 = 0.7.
  l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
  double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s, m1 = 2 * l - m2;
  if (s == 0)
    r = g = b = l;
  else
    r = HueToRgb(m1, m2, h + 1.0 / 3), g = HueToRgb(m1, m2, h), b = HueToRgb(m1, m2, h - 1.0 / 3);
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return MakeXlRgb(byte(r), byte(g), byte(b));
}

XlRgb ParseHexColor(const std::wstring& hex) {
  if (hex.size() != 6 && hex.size() != 8) return 0;
  if (!std::all_of(hex.begin(), hex.end(), [](wchar_t c) { return std::iswxdigit(c); })) return 0;
  // Only the last six digits count, so the first two of an eight-digit string are ignored; a wrong
  // length or a non-hex character gives 0.
  std::wstring digits = hex.substr(hex.size() - 6);
  wchar_t* end = nullptr;
  unsigned long value = std::wcstoul(digits.c_str(), &end, 16);
  if (*end) return 0;
  return MakeXlRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

}  // namespace excelsim
