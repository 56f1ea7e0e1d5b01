#pragma once
// The formats of one cell read into its transfer record: font with its character runs, interior
// and borders. The same readers take a matching conditional format's font, interior and borders.
// Each catches every error itself: what was read before the error stays in the record.

#include <CBorders.h>
#include <CFont0.h>
#include <CInterior.h>
#include <CRange.h>
#include <CWorkbook.h>

#include "common/TransferRecords.h"

// Excel 12 (2007) gives interior colours as RGB; older versions give palette indexes only.
constexpr int kExcelVersionWithRgbInterior = 12;

// With withCharacters the whole font: a property that differs between the cell's characters is
// taken from them, and the character runs are built when name, size, bold, italic, underline or
// script differ. Without it (a condition's font) only bold, italic, underline, strikethrough and
// colour, and only where the font gives them.
void ReadCellFont(CellTransferRecord& record, CFont0& font, CRange& cell, bool withCharacters);

void ReadCellInterior(CellTransferRecord& record, CInterior& interior, CWorkbook& workbook, int excelVersion);

// The four edges, each marked FromCondition as given; a condition's borders are reached by its
// own item constants and have no diagonals. With gridlines, an edge without a line gets the thin
// black line of the printed grid.
void ReadCellBorders(CellTransferRecord& record, CBorders& borders, bool fromCondition, bool gridlines);
