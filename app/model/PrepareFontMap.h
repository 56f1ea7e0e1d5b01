#pragma once

class CTessarine;
class ExcelFontMapArray;

// Completes the table's font map before it is drawn: from the font map dialog, from one font for
// all, from the font map file or from the registry's map. Nothing when the table uses Excel's font
// names directly.
void PrepareFontMap(CTessarine& table);

// Where the user chooses the fonts of a new table. The font map dialog is not part of the
// application yet; until it is, the map is completed from the registry's font map, as the dialog
// itself starts from it.
void ChooseFontsInFontMapDialog(ExcelFontMapArray& tableMap);
