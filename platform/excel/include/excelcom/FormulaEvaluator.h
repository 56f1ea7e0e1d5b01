#pragma once
// Evaluates the formulas of conditional formats (and what Application.Evaluate is given) against
// the cells of one sheet: comparisons, arithmetic, "&", AND, OR, NOT, MOD, ROW, COLUMN, ISBLANK,
// ISNUMBER, ISERROR, LEN, LEFT, RIGHT, SEARCH, SUM, TRIM and TODAY. References are taken as the cells they
// name, whether relative or absolute; ROW() and COLUMN() without an argument name the active cell.

#include <excelcom/FormulaValue.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace excelcom {

struct FormulaContext {
  // Value of the cell at 1-based row and column.
  std::function<FormulaValue(long row, long column)> cellValue;
  // The cells holding a value inside a rectangle (first row, first column, last row, last
  // column), for functions that walk ranges; without it they visit every cell of the range.
  std::function<std::vector<std::pair<long, long>>(long, long, long, long)> filledCells;
  long activeRow = 1;
  long activeColumn = 1;
  // Serial date of today (days since 1899-12-30), for TODAY().
  double today = 0;
};

// A leading "=" is allowed. Text that does not parse, names that are not known functions and
// values of the wrong kind give Excel's error values; nothing throws.
FormulaValue EvaluateFormula(const std::wstring& formula, const FormulaContext& context);

}  // namespace excelcom
