#pragma once

#include "app/model/table/CharFont.h"
#include "app/model/table/FontName.h"

#include <cstdint>

// The font of a cell as Excel gave it, its text size in drawing units, and its character runs.
class CAutoFont {
 public:
  CFontName m_name;
  double m_textHeight = 10000.0;
  double m_excelSize = 0;
  // Not above 1e-6 means: the text height times the setup's TextWFactor.
  double m_textWidth = -1.0;
  std::int32_t m_bold = 0;
  std::int32_t m_italic = 0;
  // 1 when Excel's Underline is anything but none.
  std::int32_t m_underline = 0;
  // RGB as r + g * 256 + b * 65536.
  std::int32_t m_color = 0;
  CCharMultiFont m_runs;
};
