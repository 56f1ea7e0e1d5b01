#pragma once

#include "app/model/fonts/ExcelFontMap.h"

#include <string>

// The font map kept in the registry: one string value per (Excel font, style) pair under
// HKEY_CURRENT_USER\Software\Norvo\TessarineMS\FontMap, named "font*style", holding a display name.

// Writes one pair; nothing when any of the three texts is empty.
void WriteFontMapRegistryValue(const std::wstring& excelFont, const std::wstring& style,
                               const std::wstring& displayName);
void SaveFontMapToRegistry(const ExcelFontMapArray& map);
// Replaces the entries with the registry's pairs that name a font the active design file can use.
void LoadFontMapFromRegistry(ExcelFontMapArray& map);
