#pragma once

#include "app/model/table/AutoCell.h"
#include "app/model/table/AutoLine.h"
#include "app/model/table/Tessarine.h"

#include <DgnPlatform/ElementHandle.h>
#include <DgnPlatform/ElementProperties.h>

#include <vector>

class ProgressBar;

using CAutoLineArray = std::vector<CAutoLine>;

// Resolves the borders of every cell into joined line segments and adds one line per segment to
// the cell element. The table's rows, whose contents are drawn before their borders, are freed
// as their segments are resolved. 0 when the import mask leaves borders out (nothing drawn, the
// rows kept), else 1.
int DrawBorders(CTessarine& table, Bentley::DgnPlatform::EditElementHandle& cellElement);

// What becomes of the table's rows once their borders are resolved: kept, or freed row by row as
// soon as no later row needs them, so that a large table is not held beside all its segments.
enum class ResolvedRows { Kept, Freed };

// Adds a sentinel column and row to the table (they stay, unless the rows are freed), resolves
// the left and top edge of every cell and joins the segments into `output`. 0 for a table without
// rows or columns.
int BuildBorderLines(CTessarine& table, CAutoLineArray& output, ProgressBar* bar,
                     ResolvedRows resolved = ResolvedRows::Kept);

// The segments of the left and top edge of cell (i, j), and of its bottom edge when it is the
// last row of a column piece. Neighbours outside the grid are empty cells.
int ResolveCellBorders(const CTessarine& table, CAutoLineArray& horizontal, CAutoLineArray& vertical, int i,
                       int j, const CAutoCell& cell, const CAutoCell& left, const CAutoCell& right,
                       const CAutoCell& upper, const CAutoCell& lower);

// Joins segments that continue each other, row by row and column by column, into `output`.
int JoinBorderLines(const CTessarine& table, CAutoLineArray& output, CAutoLineArray& horizontal,
                    CAutoLineArray& vertical, ProgressBar* bar);

// Excel's border index: 5 diagonal down, 6 diagonal up, 7 left, 8 top, 9 bottom, 10 right.
// 0 no line, 4 "Double", 1 any other line.
int BorderStyleCode(const CAutoCell& cell, int excelBorderIndex);
int BorderStyleCode(const CAutoBorder& border);

// Whether the border of a neighbour that is more than one column (row) away wins the shared edge.
bool PreferLeftNeighbourBorder(const CTessarine& table, const CAutoCell& cell, const CAutoCell& left);
bool PreferUpperNeighbourBorder(const CTessarine& table, const CAutoCell& cell, const CAutoCell& upper);

bool IsHorizontalSegment(const CAutoLine& segment);
bool IsVerticalSegment(const CAutoLine& segment);
// Extends a over b when b continues it with the same look; true when it did.
bool TryJoinSegments(CAutoLine& a, const CAutoLine& b);

int SetBorderLineProperties(Bentley::DgnPlatform::ElementPropertiesSetter& setter, const CAutoLine& segment);
