// DrawTable on generated tables of typical formats: a third of the cells with borders, some fills
// and merge areas, short texts. Reports cells per second and the peak memory of the process.

#include "app/model/drawing/DrawTable.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "common/CellAddress.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <Mstn/ISessionMgr.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double kUorPerPoint = 10000;
constexpr double kWidth = 48 * kUorPerPoint;
constexpr double kHeight = 15 * kUorPerPoint;

void Border(CAutoBorder& border, int excelWeight) {
  border.m_excelLineStyle = 1;
  border.m_excelWeight = excelWeight;
  border.ConvertExcelStyle();
}

// A table of rows x columns from A1 with the formats a worksheet typically has.
std::unique_ptr<CTessarine> MakeTable(int rows, int columns) {
  auto table = std::make_unique<CTessarine>();
  SetCurrentSetup(&table->m_setup);
  for (int i = 0; i < rows; ++i) {
    CTessarineRow row;
    for (int j = 0; j < columns; ++j) {
      CAutoCell cell;
      cell.SetAddress(MakeCellAddress(i + 1, j + 1));
      cell.SetMergeArea(cell.GetAddress());
      cell.SetLeft(j * kWidth);
      cell.SetTop(i * kHeight);
      cell.SetWidth(kWidth);
      cell.SetHeight(kHeight);
      cell.SetMergeWidth(kWidth);
      cell.SetMergeHeight(kHeight);
      cell.GetFont()->m_textHeight = 10 * 0.69 * kUorPerPoint;
      const int k = i * columns + j;
      const std::wstring text =
          (k % 4 == 0) ? L"1/2" : L"R" + std::to_wstring(i + 1) + L"C" + std::to_wstring(j + 1);
      cell.SetText(text.c_str());
      if (j == 0) cell.SetHorizontalAlignment(-4152);
      CAutoBorders& borders = *cell.GetBorders();
      for (CAutoBorder* border : {&borders.m_top, &borders.m_bottom, &borders.m_left, &borders.m_right})
        border->m_excelLineStyle = -4142;
      if (k % 3 == 0) {
        for (CAutoBorder* border : {&borders.m_top, &borders.m_bottom, &borders.m_left, &borders.m_right})
          Border(*border, i == 0 ? -4138 : 2);
      }
      if (k % 7 == 0) cell.GetInterior()->SetColor(6, 0x00FFFF);
      if (k % 29 == 0) cell.GetInterior()->SetExcelPattern(11, 0xFF0000);
      row.m_cells.push_back(std::move(cell));
    }
    table->m_rows.push_back(std::move(row));
  }
  // A merge area of two cells across every tenth row.
  for (int i = 0; i + 1 < rows; i += 10) {
    if (columns < 2) break;
    const std::wstring area = MakeCellAddress(i + 1, 1) + L":" + MakeCellAddress(i + 1, 2);
    for (int j = 0; j < 2; ++j) {
      CAutoCell& cell = table->m_rows[static_cast<size_t>(i)].m_cells[static_cast<size_t>(j)];
      cell.SetMergeArea(area);
      cell.SetMergeWidth(2 * kWidth);
    }
  }
  return table;
}

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_DrawTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0)), columns = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    auto table = MakeTable(rows, columns);
    Bentley::DgnPlatform::EditElementHandle cell;
    Bentley::DgnPlatform::NormalCellHeaderHandler::CreateCellElement(
        cell, L"Cell_Tessarine", Bentley::DPoint3d{}, Bentley::RotMatrix{}, false,
        *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
    state.ResumeTiming();
    const Bentley::DPoint3d origin{};
    const std::int32_t drawn = DrawTable(*table, cell, &origin);
    state.PauseTiming();
    // A draw that fails or leaves the cell empty would only look fast. Each cell has a text, and
    // a merge area of two cells in every tenth row has one: at least half the cells are texts.
    const Bentley::DgnPlatform::MSElementDescrCP drawnCell = cell.GetElementDescrCP();
    if (drawn != 1 || drawnCell == nullptr ||
        drawnCell->children.size() < static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) / 2) {
      state.SkipWithError("DrawTable did not draw the table");
      break;
    }
    SetCurrentSetup(nullptr);
    table.reset();
    state.ResumeTiming();
  }
  const double cells = static_cast<double>(rows) * columns;
  state.counters["cells"] = cells;
  state.counters["cells_per_second"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_memory_kb"] = static_cast<double>(PeakMemoryKb());
}

BENCHMARK(BM_DrawTable)
    ->Args({10, 10})
    ->Args({100, 20})
    ->Args({1000, 20})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The session keeps its design file in the simulator's home; give it a folder of its own, and
  // remove that folder afterwards.
  std::filesystem::path ownHome;
  if (std::getenv("TESSARINE_SIM_HOME") == nullptr) {
    ownHome = std::filesystem::temp_directory_path() / ("tessarine-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(ownHome);
    setenv("TESSARINE_SIM_HOME", ownHome.c_str(), 1);
  }
  benchmark::Initialize(&argc, argv);
  int status = 0;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    status = 1;
  } else {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  std::error_code ignored;
  if (!ownHome.empty()) std::filesystem::remove_all(ownHome, ignored);
  return status;
}
