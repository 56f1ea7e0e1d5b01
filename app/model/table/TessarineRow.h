#pragma once

#include "app/model/table/AutoCell.h"

#include <vector>

// One row of a table: its cells, left to right.
class CTessarineRow {
 public:
  std::vector<CAutoCell> m_cells;
};
