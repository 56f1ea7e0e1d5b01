#pragma once

class CTessarine;
class ExcelFontMapArray;

// Completes the table's font map before it is drawn: from the font map dialog, from one font for
// all, from the font map file or from the registry's map. Nothing when the table uses Excel's font
// names directly.
void PrepareFontMap(CTessarine& table);

// Shows the font map dialog on a copy of a new table's font map and leaves the dialog's map in it,
// however the dialog was closed.
using FontMapDialogHook = void (*)(ExcelFontMapArray& tableMap);
// The application installs its font map dialog here (the dialog lives with the other dialogs,
// above the table model); returns the hook it replaces. Without one the map is completed from the
// registry's font map, which is what the dialog gives when the user leaves it at once.
FontMapDialogHook SetFontMapDialogHook(FontMapDialogHook hook);
