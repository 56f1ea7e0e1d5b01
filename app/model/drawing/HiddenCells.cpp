/*
 * Hidden means a width or height not above zero by DoubleGreater.
 */
#include "app/model/drawing/HiddenCells.h"

#include "common/DoubleCompare.h"

bool IsHiddenCell(const CAutoCell& cell) {
  return !DoubleGreater(cell.GetWidth(), 0.0) || !DoubleGreater(cell.GetHeight(), 0.0);
}
