#pragma once

#include <ExcelConstants.h>

#include <cstdint>
#include <string>

// The fill of a cell: its colour, and the hatch pattern that stands for Excel's interior pattern.
class CAutoInterior {
 public:
  // Stores Excel's colour index; the RGB becomes the fill colour only for a real colour index.
  void SetColor(std::int32_t colorIndex, std::int32_t rgb);
  // Sets hatch name, angle and pattern colour from Excel's Interior.Pattern; a pattern without a
  // hatch only clears the name.
  void SetExcelPattern(std::int32_t excelPattern, std::int32_t patternRgb);

  std::int32_t m_fillColor = 0;
  std::int32_t m_patternColor = 0;
  std::wstring m_hatchName;
  double m_hatchAngle = 10.0;
  std::int32_t m_colorIndex = xlColorIndexNone;
};
