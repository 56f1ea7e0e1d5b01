#pragma once

#include "app/model/table/Tessarine.h"

// Whether every column and row edge of the table's cells, as the layout leaves them (sizes from
// the options applied, rows split into columns), lies within the drawing (see IsDrawableLength).
// Each length may be drawable while their sum is not: the border joiner counts every edge.
bool HasDrawableExtent(const CTessarine& table);
