#include "com/SheetEvaluation.h"

#include <excelcom/FormulaEvaluator.h>

#include <ctime>

namespace excelcom {
namespace {

FormulaValue FromCell(const excelsim::CellValue& value) {
  using Kind = excelsim::CellValue::Kind;
  switch (value.kind) {
    case Kind::Number:
      return FormulaValue::Number(value.number);
    case Kind::Text:
      return FormulaValue::Text(value.text);
    case Kind::Boolean:
      return FormulaValue::Boolean(value.boolean);
    case Kind::Error:
      return FormulaValue::Error(static_cast<FormulaError>(static_cast<int>(value.error)));
    case Kind::Empty:
      return {};
  }
  return {};
}

double Today(bool date1904) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  double days = static_cast<double>(timegm(&local) / 86400) + 25569.0;
  return date1904 ? days - 1462 : days;
}

}  // namespace

void EvaluateOnSheet(const ExcelState& excel, const WorkbookRef& workbook, const SheetRef& sheet,
                     const std::wstring& formula, DispatchCall& call) {
  CheckOpen(excel, *workbook);
  const excelsim::Worksheet* cells = sheet->sheet;
  FormulaContext context;
  context.cellValue = [cells](long row, long column) {
    const excelsim::Cell* cell = cells->FindCell(row, column);
    return cell ? FromCell(cell->value) : FormulaValue{};
  };
  context.filledCells = [cells](long firstRow, long firstColumn, long lastRow, long lastColumn) {
    std::vector<std::pair<long, long>> filled;
    for (const auto& [position, cell] : cells->Cells())
      if (position.first >= firstRow && position.first <= lastRow && position.second >= firstColumn &&
          position.second <= lastColumn && cell.value.kind != excelsim::CellValue::Kind::Empty)
        filled.push_back(position);
    return filled;
  };
  context.activeRow = sheet->activeRow;
  context.activeColumn = sheet->activeColumn;
  context.today = Today(workbook->book->Date1904());
  FormulaValue result = EvaluateFormula(formula, context);
  switch (result.kind) {
    case FormulaValue::Kind::Boolean:
      return call.ReturnBool(result.boolean);
    case FormulaValue::Kind::Number:
      return call.ReturnDouble(result.number);
    case FormulaValue::Kind::Text:
      return call.Return(result.text);
    case FormulaValue::Kind::Error:
      return call.ReturnError(static_cast<SCODE>(0x800A0000u + static_cast<unsigned>(result.error)));
    case FormulaValue::Kind::Empty:
      return call.ReturnDouble(0);
  }
}

}  // namespace excelcom
