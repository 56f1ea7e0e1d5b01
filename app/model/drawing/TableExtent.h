#pragma once

#include "app/model/table/Tessarine.h"

#include <Geom/GeomApi.h>

// Whether every column and row edge of the table's cells, as the layout leaves them (sizes from
// the options applied, rows split into columns), lies within the drawing (see IsDrawableLength).
// Each length may be drawable while their sum is not: the border joiner counts every edge.
bool HasDrawableExtent(const CTessarine& table);
// The rectangle the table's cells cover, its corner included.
CellsExtent CellsExtentOf(const CTessarine& table);
// Whether the extent, placed by the transform, lies on the design plane: a point near the plane's
// edge may leave room for the table's corner and not for the rest of it.
bool LiesOnDesignPlane(const CellsExtent& extent, const Bentley::Transform& placement);
