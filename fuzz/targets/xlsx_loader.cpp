// Workbooks (.xlsx) the Excel stand-in opens, with what it then shows of every cell.
#include <excelsim/WorkbookDump.h>
#include <excelsim/XlsxReader.h>

#include "FuzzSupport.h"
#include "standin/SimHome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = tessarine::fuzz::WriteScratchFile("input.xlsx", {data, size});
  excelsim::LoadResult loaded = excelsim::LoadXlsx(standin::WidePath(path));
  if (!loaded.workbook) return 0;
  excelsim::DumpTarget target;
  std::wstring error;
  if (excelsim::ResolveDumpTarget(*loaded.workbook, L"", target, error))
    excelsim::DumpLines(target, 4u << 20);
  return 0;
}
