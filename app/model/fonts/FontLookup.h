#pragma once

#include "app/model/fonts/ExcelFontMap.h"

#include <DgnPlatform/DgnFontManager.h>

#include <cstdint>
#include <string>

// The platform's font for a number in the model's design file, or null.
Bentley::DgnPlatform::DgnFontCP GetFontByNumber(std::uint32_t number,
                                                Bentley::DgnPlatform::DgnModelRefP modelRef);
// The font number map of the model's design file, or null.
Bentley::DgnPlatform::DgnFontNumMapP GetFontNumMap(Bentley::DgnPlatform::DgnModelRefP modelRef);

// The number of a font in the active design file: a font it has numbered already, else the known
// font of that name and kind (1 RSC, 2 TrueType, 3 SHX), which gets a number; -1 when neither.
// Every valid known font is numbered on the way.
std::int32_t GetFontNumberByName(const std::wstring& name, std::int32_t kind);
// Name and kind of a font number of the active design file; 1 when the name is not empty.
int GetFontNameByNumber(std::uint16_t number, std::wstring& name, std::int32_t& kind);
// Maps the entry to the active font.
void AssignActiveFont(ExcelFontMap& entry);
// Appends an entry per font the platform offers (TrueType and SHX only when enabled), sorted.
void GetKnownFonts(ExcelFontMapArray& fonts);

// The active font's number.
std::int32_t GetActiveFontNumber();
// Whether the active design file has a font of that number.
bool IsKnownFontNumber(std::int32_t number);
