// What the add-in's reading of a range costs in the Excel stand-in where a workbook holds much of
// one thing: the conditional formats of a cell holding thousands of them, walked item by item, and
// the text and value of 10,000 cells whose number format code is long.
#include <benchmark/benchmark.h>
#include <excelcom/Excel.h>
#include <excelsim/Workbook.h>
#include <ole2.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchHome.h"
#include "platform/excel/DispatchHelpers.h"
#include "platform/excel/DispatchIds.h"

namespace {

using namespace tessarine::test;

// Excel of its own, on a fresh simulator home, with the workbook open.
class OpenWorkbook {
 public:
  explicit OpenWorkbook(std::unique_ptr<excelsim::Workbook> book) {
    OleInitialize(nullptr);
    excelcom::InstallExcel();
    excelcom::UserStartsExcel();
    if (!excelcom::UserOpensWorkbook(std::move(book))) std::abort();
    m_sheet = Obj(Get(RunningExcel(), kActiveSheet));
  }
  ~OpenWorkbook() {
    m_sheet = Obj();
    excelcom::UserClosesExcel();
    OleUninitialize();
  }
  Obj Range(const wchar_t* address) const { return Obj(Get(m_sheet, kRange, {Var(address)})); }

 private:
  tessarine::bench::BenchHome m_home;
  Obj m_sheet;
};

// A1 holding the given number of conditional formats; the add-in asks for the count, then for
// each item and its type.
void BM_FormatConditionsOfACell(benchmark::State& state) {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", L"Conditions.xlsx");
  excelsim::Worksheet& sheet = book->AddSheet(L"Sheet1");
  sheet.SetValue(1, 1, excelsim::CellValue::Number(1));
  for (long i = 1; i <= state.range(0); ++i) {
    excelsim::ConditionalFormatting formatting;
    formatting.appliesTo = {{1, 1, 1, 1}};
    excelsim::ConditionalRule rule;
    rule.type = excelsim::xlCellValue;
    rule.priority = i;
    rule.formulas = {std::to_wstring(1000 + i)};
    formatting.rules = {rule};
    sheet.AddConditionalFormatting(std::move(formatting));
  }
  OpenWorkbook open(std::move(book));
  for (auto _ : state) {
    Obj conditions(Get(open.Range(L"A1"), kFormatConditions));
    const long count = Get(conditions, kCount).v.lVal;
    for (long i = 1; i <= count; ++i)
      benchmark::DoNotOptimize(Get(Obj(Get(conditions, kItem, {Var(i)})), kType));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormatConditionsOfACell)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A1:J1000 (10,000 numbers) under one number format code of the given number of characters (a
// place for the digits, then fill characters, which show nothing); the text and the value of each.
void BM_NumberFormatOfCells(benchmark::State& state) {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", L"Codes.xlsx");
  excelsim::Worksheet& sheet = book->AddSheet(L"Sheet1");
  excelsim::CellFormat format;
  format.numberFormat = L"0.00";
  while (format.numberFormat.size() < static_cast<size_t>(state.range(0))) format.numberFormat += L"*-";
  const size_t formatIndex = book->AddFormat(format);
  for (long row = 1; row <= 1000; ++row)
    for (long column = 1; column <= 10; ++column) {
      sheet.SetValue(row, column, excelsim::CellValue::Number(row * 10.0 + column));
      sheet.CellAt(row, column).formatIndex = formatIndex;
    }
  OpenWorkbook open(std::move(book));
  Obj cells = open.Range(L"A1:J1000");
  for (auto _ : state)
    for (long i = 1; i <= 10000; ++i) {
      Obj cell(Get(cells, kItem, {Var(i)}));
      benchmark::DoNotOptimize(Get(cell, kText));
      benchmark::DoNotOptimize(Get(cell, kValue));
    }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_NumberFormatOfCells)->Arg(8)->Arg(262144)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
