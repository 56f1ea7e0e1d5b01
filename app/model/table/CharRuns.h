#pragma once

#include "app/model/table/CharFont.h"

#include <string>

class CAutoFont;
class CTessarine;
class ExcelFontMapArray;

// Marks of rich-text markup: a run's header starts after U+0002 and its text after U+0003.
constexpr wchar_t kRichTextRunStart = L'\u0002';
constexpr wchar_t kRichTextTextStart = L'\u0003';

// Appends the runs of a cell's run list ("font|size|b1|i0|u0|s0|end:...") covering consecutive
// slices of the cell text, whose positions count UTF-16 units as Excel does. Returns 1 when the list was
// walked, 0 for an empty list or text.
int ParseCharFontRuns(CCharMultiFont& runs, const std::wstring& runList, const wchar_t* cellText);
// Fills one run from its description; 1 when it is acceptable, else 0.
int ParseCharFontRun(CCharFont& run, const std::wstring& description, std::int32_t start,
                     const std::wstring& cellText);

// Appends a run for every acceptable segment of rich-text markup. Returns 0 when the text holds no
// markup, else 1.
int ParseRichTextRuns(CCharMultiFont& runs, const std::wstring& text);
// Fills one run from a segment "header U+0003 text"; 1 when it is acceptable, else 0.
int ParseRichTextRun(CCharFont& run, const std::wstring& segment);

// Sets the run's font number for the font name and style: directly by name when the current setup
// uses Excel fonts, else through its font map; the active font when neither knows the font.
void SetRunFont(Bentley::DgnPlatform::TextParamWide& params, const std::wstring& fontName, bool bold,
                bool italic);

// Adds the (font, style) pair of a text's own font and of every run that names a font to the
// table's font map, so the font map dialog offers each of them; a text without a font name adds
// nothing for it.
void AddTextFontsToMap(ExcelFontMapArray& map, const CAutoFont& font);
// Looks the font of every run of the table's cells and free texts up again, once the table's font
// map is complete: a run is drawn in the font its Excel font was mapped to, as a cell is.
void RefreshRunFonts(CTessarine& table);
