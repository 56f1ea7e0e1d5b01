#pragma once

#include "app/model/fonts/ExcelFontMap.h"

// Runs the font map dialog modally on the table's font map and leaves the dialog's map in it,
// whichever way the user closed it.
void ShowFontMapDialog(ExcelFontMapArray& tableMap);
// Makes the drawing of a new table show the font map dialog (when the settings ask for it).
void InstallFontMapDialog();
