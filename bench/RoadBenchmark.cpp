// The road of one table, as a user takes it: the create command starts Excel with the add-in, the
// user opens a generated workbook and presses Range Import (the add-in reads the range through
// IDispatch and sends its records; the session window builds the table), the posted output draws
// the "Cell_Tessarine" cell, a data point places it, and the design file is saved. Each stage is
// timed on its own and reported with the cells per second of the whole road.

#include <benchmark/benchmark.h>
#include <excelcom/Excel.h>
#include <excelsim/Workbook.h>
#include <excelsim/Worksheet.h>
#include <ole2.h>
#include <standin/MdlApplications.h>
#include <standin/MessageLoop.h>
#include <standin/MstnDriver.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchHome.h"
#include "DgnPlatform/DgnFileJson.h"
#include "Mstn/ISessionMgr.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long kColumns = 20;

// A workstation of its own: a fresh simulator home, Excel installed, the add-in registered as
// setup registers it, and Tessarine loaded into MicroStation.
class Workstation {
 public:
  Workstation() {
    OleInitialize(nullptr);
    excelcom::InstallExcel();
    HMODULE addin = LoadLibraryW((fs::path(TESSARINE_BINARY_DIR) / "TessarineMSCE.so").wstring().c_str());
    auto registerServer = reinterpret_cast<HRESULT (*)()>(GetProcAddress(addin, "DllRegisterServer"));
    if (registerServer == nullptr || FAILED(registerServer())) std::abort();
    FreeLibrary(addin);
    standin::mstn::NewDesignFile(m_home.Path() / "road.dgn", false);
    const auto loaded =
        standin::mstn::LoadApplication(L"TESSARINE", fs::path(TESSARINE_BINARY_DIR) / "Tessarine.so");
    if (!loaded.loaded) std::abort();
  }
  ~Workstation() {
    standin::mstn::UnloadAllApplications();
    OleUninitialize();
  }
  const fs::path& Home() const { return m_home.Path(); }

 private:
  tessarine::bench::BenchHome m_home;
};

std::wstring ColumnName(long column) {
  std::wstring name;
  for (; column > 0; column = (column - 1) / 26)
    name.insert(name.begin(), static_cast<wchar_t>(L'A' + (column - 1) % 26));
  return name;
}

// Typical formats: short texts and numbers with a number format, a third of the cells boxed by
// thin borders, every seventh cell filled, and a merge of two cells every tenth row.
std::unique_ptr<excelsim::Workbook> MakeWorkbook(long rows) {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"/bench", L"Road.xlsx");
  excelsim::Worksheet& sheet = book->AddSheet(L"Sheet1");
  excelsim::CellFormat plain;
  excelsim::CellFormat number;
  number.numberFormat = L"#,##0.00";
  excelsim::CellFormat boxed = plain;
  for (excelsim::Border* border :
       {&boxed.borders.left, &boxed.borders.top, &boxed.borders.right, &boxed.borders.bottom})
    border->lineStyle = excelsim::xlContinuous;
  excelsim::CellFormat filled = boxed;
  filled.fill.pattern = excelsim::xlPatternSolid;
  filled.fill.color = excelsim::XlColor::Rgb(excelsim::MakeXlRgb(221, 235, 247));
  const size_t formats[] = {book->AddFormat(plain), book->AddFormat(number), book->AddFormat(boxed),
                            book->AddFormat(filled)};
  for (long row = 1; row <= rows; ++row)
    for (long column = 1; column <= kColumns; ++column) {
      const long index = (row - 1) * kColumns + column;
      if (column % 2 == 0) {
        sheet.SetValue(row, column, excelsim::CellValue::Number(row * 1.25 + column));
        sheet.SetFormat(row, column, book->Format(formats[1]));
      } else {
        sheet.SetValue(row, column, excelsim::CellValue::Text(L"Item " + std::to_wstring(index)));
      }
      if (index % 3 == 0) sheet.SetFormat(row, column, book->Format(formats[index % 7 == 0 ? 3 : 2]));
    }
  for (long row = 10; row <= rows; row += 10) sheet.AddMerge({row, 1, row, 2});
  return book;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_Road(benchmark::State& state) {
  const long rows = state.range(0);
  const double cells = static_cast<double>(rows * kColumns);
  Workstation workstation;
  const std::wstring range = L"A1:" + ColumnName(kColumns) + std::to_wstring(rows);
  double start = 0, transfer = 0, output = 0, place = 0, save = 0;
  for (auto _ : state) {
    state.PauseTiming();
    standin::mstn::NewDesignFile(workstation.Home() / "road.dgn", false);
    std::unique_ptr<excelsim::Workbook> book = MakeWorkbook(rows);
    state.ResumeTiming();

    const auto t0 = Clock::now();
    standin::mstn::Keyin(L"TESSARINE CREATE");
    const auto t1 = Clock::now();
    state.PauseTiming();
    excelcom::UserOpensWorkbook(std::move(book));
    excelcom::UserSelectsRange(range);
    state.ResumeTiming();
    const auto t2 = Clock::now();
    excelcom::UserPressesRibbonButton(L"Range Import");
    const auto t3 = Clock::now();
    standin::PumpMessages();
    const auto t4 = Clock::now();
    standin::mstn::DataPoint(0, 0);
    const auto t5 = Clock::now();
    Bentley::WString error;
    Bentley::DgnPlatform::DgnFileJson::Save(*Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile(),
                                            workstation.Home() / "road.dgn.json", error);
    const auto t6 = Clock::now();
    start += Seconds(t0, t1);
    transfer += Seconds(t2, t3);
    output += Seconds(t3, t4);
    place += Seconds(t4, t5);
    save += Seconds(t5, t6);
    if (Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetElements().size() != 1)
      state.SkipWithError("the table was not placed");
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["start_s"] = start / runs;
  state.counters["transfer_s"] = transfer / runs;
  state.counters["output_s"] = output / runs;
  state.counters["place_s"] = place / runs;
  state.counters["save_s"] = save / runs;
  state.counters["cells_per_s"] = benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["us_per_cell"] = (start + transfer + output + place + save) / runs / cells * 1e6;
}

// 1,000 rows x 20 columns (20,000 cells), and 100,000 cells.
BENCHMARK(BM_Road)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
