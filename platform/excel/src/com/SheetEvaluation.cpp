/*
 * Evaluates formulas against one worksheet's cells and recalculates a workbook's stored formulas.
 * Cell values are converted into the evaluator's FormulaValue and back. SheetContext gives the
 * evaluator callbacks that read single cells and list the non-empty cells of a range, plus today's
 * date serial for the workbook's date system. EvaluateOnSheet runs one formula with the sheet's
 * active cell as context. Recalculate re-evaluates every formula cell in place, pass after pass,
 * until values stop changing.
 */
#include "com/SheetEvaluation.h"

#include <excelcom/FormulaEvaluator.h>
#include <standin/Clock.h>

#include <ctime>

namespace excelcom {
namespace {

// Errors map by numeric value, so both error enumerations must number their errors alike; an empty
// cell becomes an empty FormulaValue.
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

// Unlike FromCell, this stores an empty result as the number 0, so the formula's cell no longer
// reads as empty.
excelsim::CellValue ToCell(const FormulaValue& value) {
  switch (value.kind) {
    case FormulaValue::Kind::Number:
      return excelsim::CellValue::Number(value.number);
    case FormulaValue::Kind::Text:
      return excelsim::CellValue::Text(value.text);
    case FormulaValue::Kind::Boolean:
      return excelsim::CellValue::Boolean(value.boolean);
    case FormulaValue::Kind::Error:
      return excelsim::CellValue::Error(static_cast<excelsim::CellError>(static_cast<int>(value.error)));
    case FormulaValue::Kind::Empty:
      return excelsim::CellValue::Number(0);  // a formula reading an empty cell shows 0
  }
  return {};
}

// Takes the local calendar date, zeroes the time, then reads that broken-down time as UTC, so the
// division by 86400 counts whole days with no zone offset. E.g. 20000 days gives serial 45569, or
// 44107 with date1904.
double Today(bool date1904) {
  const std::time_t now = static_cast<std::time_t>(standin::PresentTime());
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  double days = static_cast<double>(timegm(&local) / 86400) + 25569.0;
  return date1904 ? days - 1462 : days;
}

// The callbacks capture a pointer to the sheet, so the context must not be used after the sheet is
// gone.
FormulaContext SheetContext(const excelsim::Worksheet& sheet, bool date1904) {
  const excelsim::Worksheet* cells = &sheet;
  FormulaContext context;
  context.cellValue = [cells](long row, long column) {
    const excelsim::Cell* cell = cells->FindCell(row, column);
    return cell ? FromCell(cell->value) : FormulaValue{};
  };
  // Bounds are inclusive at both ends; cells whose value is empty are skipped even when stored.
  context.filledCells = [cells](long firstRow, long firstColumn, long lastRow, long lastColumn) {
    std::vector<std::pair<long, long>> filled;
    for (const auto& [position, cell] : cells->Cells())
      if (position.first >= firstRow && position.first <= lastRow && position.second >= firstColumn &&
          position.second <= lastColumn && cell.value.kind != excelsim::CellValue::Kind::Empty)
        filled.push_back(position);
    return filled;
  };
  context.today = Today(date1904);
  return context;
}

}  // namespace

// CheckOpen runs first so a closed workbook fails before any cell is read; the sheet's active cell
// becomes the formula's active cell.
void EvaluateOnSheet(const ExcelState& excel, const WorkbookRef& workbook, const SheetRef& sheet,
                     const std::wstring& formula, DispatchCall& call) {
  CheckOpen(excel, *workbook);
  FormulaContext context = SheetContext(*sheet->sheet, workbook->book->Date1904());
  context.activeRow = sheet->activeRow;
  context.activeColumn = sheet->activeColumn;
  FormulaValue result = EvaluateFormula(formula, context);
  switch (result.kind) {
    case FormulaValue::Kind::Boolean:
      return call.ReturnBool(result.boolean);
    case FormulaValue::Kind::Number:
      return call.ReturnDouble(result.number);
    case FormulaValue::Kind::Text:
      return call.Return(result.text);
    case FormulaValue::Kind::Error:
      // An error result becomes a VT_ERROR code by adding the error's number to 0x800A0000, e.g. 7
      // gives 0x800A0007.
      return call.ReturnError(static_cast<SCODE>(0x800A0000u + static_cast<unsigned>(result.error)));
    case FormulaValue::Kind::Empty:
      // An empty result is returned as the number 0, matching what ToCell stores.
      return call.ReturnDouble(0);
  }
}

void Recalculate(WorkbookState& workbook) {
  const bool date1904 = workbook.book->Date1904();
  for (const auto& state : workbook.sheets) {
    excelsim::Worksheet& sheet = *state->sheet;
    // Formula positions are collected once; their values change across passes, but the list of
    // formula cells does not.
    std::vector<std::pair<long, long>> formulas;
    for (const auto& [position, cell] : sheet.Cells())
      if (!cell.formula.empty()) formulas.push_back(position);
    FormulaContext context = SheetContext(sheet, date1904);
    // One pass per formula at most settles any chain of formulas reading formulas; a cycle
    // stops there with the values of its last pass.
    for (size_t pass = 0; pass <= formulas.size(); ++pass) {
      bool changed = false;
      for (const auto& [row, column] : formulas) {
        // Each formula is evaluated with its own cell as the active cell.
        context.activeRow = row;
        context.activeColumn = column;
        excelsim::Cell& cell = sheet.CellAt(row, column);
        const FormulaValue result = EvaluateFormula(cell.formula, context);
        // A function this Excel does not know keeps the result the file was saved with.
        if (result.kind == FormulaValue::Kind::Error && result.error == FormulaError::Name) continue;
        excelsim::CellValue value = ToCell(result);
        // An unchanged value does not count as a change, so the loop stops at the first pass that
        // changes nothing. With n formulas, at most n+1 passes run.
        if (value == cell.value) continue;
        cell.value = std::move(value);
        changed = true;
      }
      if (!changed) break;
    }
  }
}

}  // namespace excelcom
