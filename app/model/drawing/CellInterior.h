#pragma once

#include "app/model/table/AutoCell.h"

#include <DgnPlatform/ElementHandle.h>
#include <Geom/GeomApi.h>

#include <array>
#include <optional>

// The closed outline a cell's fill and pattern cover: the cell, or the whole merge area for its
// top-left cell, with each "Double" edge moved outward by half the line spacing. None for the
// other cells of a merge area, and for a cell of a hidden row or column (no width or no height).
std::optional<std::array<Bentley::DPoint3d, 5>> CellOutline(const CAutoCell& cell);

// Each adds one element to the cell element and returns 1, or 0 when the cell has none to add.
int DrawCellFill(const CAutoCell& cell, Bentley::DgnPlatform::EditElementHandle& cellElement);
int DrawCellPattern(const CAutoCell& cell, Bentley::DgnPlatform::EditElementHandle& cellElement);
int DrawDiagonalDown(const CAutoCell& cell, Bentley::DgnPlatform::EditElementHandle& cellElement);
int DrawDiagonalUp(const CAutoCell& cell, Bentley::DgnPlatform::EditElementHandle& cellElement);

// "Double" without regard to case.
bool IsDoubleBorder(const CAutoBorder& border);
