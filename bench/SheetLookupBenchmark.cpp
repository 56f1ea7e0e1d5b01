// What a range costs to read from a sheet that holds many merged areas, conditional format ranges
// or column entries elsewhere: the merge area and the conditions of each of 10,000 cells, and the
// sheet's column spans set one column at a time.
#include <benchmark/benchmark.h>

#include <excelsim/Workbook.h>

namespace {

// 10,000 cells (A1:J1000) of a sheet holding the given number of two-cell merges below them.
void BM_MergeAreaOfARange(benchmark::State& state) {
  excelsim::Workbook book;
  excelsim::Worksheet& sheet = book.AddSheet(L"Sheet1");
  for (long i = 0; i < state.range(0); ++i) sheet.AddMerge({2001 + i, 1, 2001 + i, 2});
  sheet.MergeArea(1, 1);  // the index is built once, on the first look-up
  for (auto _ : state)
    for (long row = 1; row <= 1000; ++row)
      for (long column = 1; column <= 10; ++column) benchmark::DoNotOptimize(sheet.MergeArea(row, column));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_MergeAreaOfARange)->Arg(0)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The conditional formats of each of 10,000 cells (A1:J1000) of a sheet holding one format over
// the given number of single cells below them.
void BM_ConditionsOfARange(benchmark::State& state) {
  excelsim::Workbook book;
  excelsim::Worksheet& sheet = book.AddSheet(L"Sheet1");
  excelsim::ConditionalFormatting below;
  for (long i = 0; i < state.range(0); ++i) below.appliesTo.push_back({2001 + i, 1, 2001 + i, 1});
  below.rules.emplace_back();
  sheet.AddConditionalFormatting(std::move(below));
  sheet.ConditionsFor({1, 1, 1, 1});  // the index is sorted once, on the first look-up
  for (auto _ : state)
    for (long row = 1; row <= 1000; ++row)
      for (long column = 1; column <= 10; ++column)
        benchmark::DoNotOptimize(sheet.ConditionsFor({row, column, row, column}));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ConditionsOfARange)->Arg(0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Column entries of one column each, as a file may list them, then the left edge of each column.
void BM_ColumnEntries(benchmark::State& state) {
  for (auto _ : state) {
    excelsim::Workbook book;
    excelsim::Worksheet& sheet = book.AddSheet(L"Sheet1");
    for (long i = 0; i < state.range(0); ++i) {
      const long column = i % excelsim::kMaxColumns + 1;
      sheet.SetColumnWidthPixels(column, column, 20 + i % 40);
    }
    for (long column = 1; column <= excelsim::kMaxColumns; ++column)
      benchmark::DoNotOptimize(sheet.ColumnLeft(column));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ColumnEntries)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
