/*
 * Maps Excel's interior settings onto a cell's fill. SetColor records the colour index and takes
 * the RGB only for a real index. SetExcelPattern looks the pattern up in a fixed table of hatch
 * name and angle. The two methods write separate fields, so they can be called in either order.
 */
#include "app/model/table/AutoInterior.h"

namespace {

// One row of the lookup; several Excel patterns share a hatch name and differ only in angle, or
// not at all.
struct HatchForPattern {
  std::int32_t excelPattern;
  const wchar_t* hatchName;
  double angle;
};

// The angles are the literals the stored drawings were made with, not values computed from pi.
constexpr HatchForPattern kHatches[] = {
    {xlPatternGray75, L"DOTS", 0.0},
    {xlPatternSemiGray75, L"DOTS", 0.0},
    {xlPatternGray50, L"DOTS", 0.0},
    {xlPatternGray25, L"DOTS", 0.0},
    {xlPatternGray16, L"DOTS", 0.0},
    {xlPatternGray8, L"DOTS", 0.0},
    {xlPatternLightHorizontal, L"LINE", 0.0},
    {xlPatternLightVertical, L"LINE", 1.5707963267949},
    {xlPatternLightUp, L"LINE", 0.78539816339745},
    {xlPatternLightDown, L"LINE", 5.49778714378215},
    {xlPatternHorizontal, L"PLAST", 0.0},
    {xlPatternVertical, L"PLAST", 1.5707963267949},
    {xlPatternUp, L"PLAST", 0.78539816339745},
    {xlPatternDown, L"PLAST", 5.49778714378215},
    {xlPatternGrid, L"NET", 0.0},
    {xlPatternCrissCross, L"NET", 0.78539816339745},
    {xlPatternChecker, L"NET", 0.78539816339745},
};

}  // namespace

// For none or automatic, m_fillColor keeps whatever it held before, so only m_colorIndex tells
// whether the fill colour applies.
void CAutoInterior::SetColor(std::int32_t colorIndex, std::int32_t rgb) {
  m_colorIndex = colorIndex;
  if (colorIndex != xlColorIndexNone && colorIndex != xlColorIndexAutomatic) m_fillColor = rgb;
}

// Linear search in which the first matching row wins. On no match, the angle and pattern colour
// keep their earlier values and only the name is emptied, so an empty name is what marks a fill
// without hatch.
void CAutoInterior::SetExcelPattern(std::int32_t excelPattern, std::int32_t patternRgb) {
  for (const auto& hatch : kHatches) {
    if (hatch.excelPattern == excelPattern) {
      m_hatchName = hatch.hatchName;
      m_hatchAngle = hatch.angle;
      m_patternColor = patternRgb;
      return;
    }
  }
  m_hatchName.clear();
}
