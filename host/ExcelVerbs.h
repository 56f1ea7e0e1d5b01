#pragma once
// Verbs that show what the Excel stand-in reads from a workbook.

#include "Verb.h"

namespace tsim::host {

// excel dump WORKBOOK [SHEET!RANGE]: one JSON line per cell of the range (the used range of the
// first sheet by default), then one per drawing object of the sheet.
int ExcelDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err);

// What "tessarine-sim help excel dump" prints: the usage, the fields of the lines and the exit
// codes.
void PrintExcelDumpHelp(std::ostream& out);

}  // namespace tsim::host
