#pragma once

#include "app/model/table/AutoCell.h"
#include "app/model/table/Tessarine.h"

#include <string>

// Steps that reshape a received table before it is drawn. Each works on the table in place and
// reads the current setup.

// Runs of Excel's Center Across Selection become merge areas.
void ApplyCenterAcrossSelection(CTessarine& table);
// PrepareMergedCell on every cell, row by row.
void PrepareMergedCells(CTessarine& table);
// A cell of a merge area other than its top-left loses its text (unless it carries the area's
// hidden text); every cell loses the borders inside the area and all but the top-left cell its
// diagonals.
void PrepareMergedCell(CAutoCell& cell);
// Column widths and row heights from the "ColumnWidths" and "RowHeights" lists.
void ApplyColumnWidths(CTessarine& table, const std::wstring& list);
void ApplyRowHeights(CTessarine& table, const std::wstring& list);
// Text sizes from the "FontSizes" list; under CellScaleOpt 0 the grid and margins follow them.
void ApplyTextSizeTable(CTessarine& table, const std::wstring& list);
// Moves rows into side-by-side column pieces when SplitRowsToColumns is set.
void SplitTableColumns(CTessarine& table);
