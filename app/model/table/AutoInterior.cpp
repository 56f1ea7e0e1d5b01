#include "app/model/table/AutoInterior.h"

namespace {

struct HatchForPattern {
  std::int32_t excelPattern;
  const wchar_t* hatchName;
  double angle;
};

// The angles are the literals the stored drawings were made with, not values computed from pi.
constexpr HatchForPattern kHatches[] = {
    {-4126, L"DOTS", 0.0},
    {10, L"DOTS", 0.0},
    {-4125, L"DOTS", 0.0},
    {-4124, L"DOTS", 0.0},
    {17, L"DOTS", 0.0},
    {18, L"DOTS", 0.0},
    {11, L"LINE", 0.0},
    {12, L"LINE", 1.5707963267949},
    {14, L"LINE", 0.78539816339745},
    {13, L"LINE", 5.49778714378215},
    {-4128, L"PLAST", 0.0},
    {-4166, L"PLAST", 1.5707963267949},
    {-4162, L"PLAST", 0.78539816339745},
    {-4121, L"PLAST", 5.49778714378215},
    {15, L"NET", 0.0},
    {16, L"NET", 0.78539816339745},
    {9, L"NET", 0.78539816339745},
};

}  // namespace

void CAutoInterior::SetColor(std::int32_t colorIndex, std::int32_t rgb) {
  m_colorIndex = colorIndex;
  if (colorIndex != kXlColorIndexNone && colorIndex != kXlColorIndexAutomatic) m_fillColor = rgb;
}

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
