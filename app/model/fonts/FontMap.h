#pragma once

#include "app/model/fonts/ExcelFontMap.h"

#include <cstdint>
#include <string>

// The display name that stands for MicroStation's active font.
inline constexpr wchar_t kActiveFontDisplayName[] = L"*Active Font*";

// "Regular", "Bold", "Italic" or "Bold Italic" for the flags.
std::wstring FontStyleName(bool bold, bool italic);

// Appends (font, style, no MicroStation font, -1, TrueType) unless the pair is already there.
void AddFontToMap(ExcelFontMapArray& map, const std::wstring& excelFont, bool bold, bool italic);
// Index of an entry with that font and style (both without regard to case), or -1. The scan
// alternates between the front and the back: 0, last, 1, last but one, ...
int FindFontMapEntry(const ExcelFontMapArray& map, const std::wstring& excelFont, const std::wstring& style);
// The MicroStation font number of the first entry with that pair, or -1.
std::int32_t GetMappedFontNumber(const ExcelFontMapArray& map, const std::wstring& excelFont,
                                 const std::wstring& style);
std::int32_t LookupMsFont(const ExcelFontMapArray& map, const std::wstring& excelFont, bool bold,
                          bool italic);
// Copies name, number and kind of the last entry with that pair; leaves them untouched without one.
void FindFontMapping(const ExcelFontMapArray& map, const std::wstring& excelFont, const std::wstring& style,
                     std::wstring& name, std::int32_t& number, std::int32_t& kind);

// "(DGN) name", "(SHX) name" or "(TrueType) name" by the entry's kind.
std::wstring FontDisplayName(const ExcelFontMap& entry);
// Sets the entry's MicroStation font from a display name; "*Active Font*" sets only the number.
// Any other form changes nothing.
void ParseFontDisplayName(ExcelFontMap& entry, const std::wstring& displayName);
// Completes each entry of the table map from the source map; an entry that neither the source nor
// itself maps takes the default display name.
void FillFontMap(ExcelFontMapArray& tableMap, const ExcelFontMapArray& sourceMap,
                 const std::wstring& defaultDisplayName);
