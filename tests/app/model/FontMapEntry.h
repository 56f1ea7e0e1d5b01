#pragma once

// A font map entry in one expression, for the small maps the font map tests build.

#include "app/model/fonts/ExcelFontMap.h"

namespace tessarine::test {

inline ExcelFontMap Entry(const wchar_t* font, const wchar_t* style, const wchar_t* msFont, int number,
                          int kind) {
  ExcelFontMap entry;
  entry.m_excelFont = font;
  entry.m_excelStyle = style;
  entry.m_msFontName = msFont;
  entry.m_msFontNumber = number;
  entry.m_fontKind = kind;
  return entry;
}

}  // namespace tessarine::test
