#include "ExcelVerbs.h"

#include <excelsim/WorkbookDump.h>
#include <excelsim/XlsxReader.h>

#include <ostream>
#include <string>

#include "CommandLineText.h"

namespace tsim::host {

int ExcelDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty() || arguments.size() > 2) {
    err << "usage: tessarine-sim excel dump WORKBOOK [SHEET!RANGE]\n";
    return 2;
  }
  excelsim::LoadResult loaded = excelsim::LoadXlsx(Wide(arguments[0]));
  if (!loaded.workbook) {
    err << "tessarine-sim: cannot open " << arguments[0] << ": " << Utf8(loaded.error) << '\n';
    return 1;
  }
  excelsim::DumpTarget target;
  std::wstring error;
  if (!excelsim::ResolveDumpTarget(*loaded.workbook, arguments.size() > 1 ? Wide(arguments[1]) : L"", target,
                                   error)) {
    err << "tessarine-sim: " << Utf8(error) << '\n';
    return 1;
  }
  bool cut = false;
  for (const auto& line : excelsim::DumpLines(target, excelsim::kMaxDumpBytes, &cut)) out << line << '\n';
  if (cut)
    err << "tessarine-sim: the cells stop at " << (excelsim::kMaxDumpBytes >> 20)
        << " MB of lines; name a smaller range to see the rest\n";
  return 0;
}

}  // namespace tsim::host
