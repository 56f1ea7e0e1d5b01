#pragma once
// The font map as a table cell keeps it: the bytes the archive writes for an ExcelFontMapArray
// (without its width factor).

#include "app/model/fonts/ExcelFontMap.h"

#include <span>
#include <vector>

std::vector<BYTE> StoreFontMapBlob(const ExcelFontMapArray& map);
// False, and the map left as it was, when the bytes run out before the map ends or hold a
// negative entry count.
bool LoadFontMapBlob(std::span<const BYTE> bytes, ExcelFontMapArray& map);
