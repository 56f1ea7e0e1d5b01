#pragma once

#include "app/model/table/AutoCell.h"

// A cell of a hidden row or column: Excel gives it no width or no height and no place on the
// sheet, so it draws nothing and the layout leaves it as it came.
bool IsHiddenCell(const CAutoCell& cell);
