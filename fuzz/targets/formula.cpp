// Formulas of conditional formats, evaluated against a sheet whose cells hold row × column.
#include <excelcom/FormulaEvaluator.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  excelcom::FormulaContext context;
  context.cellValue = [](long row, long column) {
    // Every cell reads as row times column, so row 3, column 2 gives 6; multiplying as doubles
    // keeps large indices from overflowing long.
    return excelcom::FormulaValue::Number(static_cast<double>(row) * static_cast<double>(column));
  };
  context.filledCells = [](long firstRow, long firstColumn, long, long) {
    // Any range reports only its top-left cell as filled.
    return std::vector<std::pair<long, long>>{{firstRow, firstColumn}};
  };
  context.activeRow = 3;
  context.activeColumn = 2;
  // A fixed today makes one input's result the same on every run.
  context.today = 45000;
  excelcom::EvaluateFormula(tessarine::fuzz::Utf8Text({data, size}), context);
  return 0;
}
