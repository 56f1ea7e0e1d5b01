#pragma once

#include "app/model/fonts/ExcelFontMap.h"

#include <windef.h>

#include <string>

// Font map files (.afm): the header "Tessarine MS Font Map", a version (2 when written, up to 2
// read), the width factor text from version 2 on, and the serialised font map.
inline constexpr wchar_t kFontMapFileHeader[] = L"Tessarine MS Font Map";

// Reads the file into the map and returns 1; returns 0 and leaves the map as it was when the file
// cannot be opened or is not a valid font map file, after telling the user (over the owner window
// when one is given, else on MicroStation's message box or message line). Font numbers in the file
// belong to the design file that wrote it, so each mapped font is looked up again by name and kind
// in the active design file; the stored number stays only when that finds nothing.
int LoadFontMapFile(ExcelFontMapArray& map, const std::wstring& path, HWND owner);
// Writes the map with its width factor; 1 when written, 0 for an empty path or a file that cannot
// be created.
int SaveFontMapFile(const ExcelFontMapArray& map, const std::wstring& path);
