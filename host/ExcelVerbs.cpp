/*
 * Implements the "excel dump" verb and its help text. The workbook path is converted to wide text
 * and opened with LoadXlsx. The optional SHEET!RANGE argument, or an empty text when it is absent,
 * is resolved against the workbook into a dump target. DumpLines then yields the JSON lines, which
 * are printed one per line. The output is bounded by kMaxDumpBytes: when that bound cuts the
 * lines, what was produced is still printed, a note goes to err, and the exit code stays 0.
 */
#include "ExcelVerbs.h"

#include <excelsim/WorkbookDump.h>
#include <excelsim/XlsxReader.h>

#include <ostream>
#include <string>

#include "CommandLineText.h"

namespace tsim::host {
namespace {

const char kDumpUsage[] = "usage: tessarine-sim excel dump WORKBOOK [SHEET!RANGE]\n";

const char kDump[] = R"(
Prints what the Excel stand-in shows of a workbook (.xlsx): a JSON line for each cell of the
range, row by row, then one for each drawing object of the sheet. Without a range it takes the
used range of the first sheet; a range without a sheet (A1:H20) is on the first sheet; whole
columns or rows stop at the used range. Sizes and places are in points, colours "#RRGGBB" or
"automatic"; alignments, line styles, weights and patterns are Excel's constants.

A cell: address, text (as shown), type (number, text, boolean, error, date or empty),
numberFormat, font (name, size, bold, italic, underline, strikethrough, color, script), runs
(when parts of the text have fonts of their own: start, length, font), interior (color,
colorIndex, pattern, patternColor, patternColorIndex), borders (left, top, bottom, right,
diagonalDown, diagonalUp, each with lineStyle, weight and color), horizontalAlignment,
verticalAlignment, indent, orientation, wrap, shrink, mergeArea, left, top, width, height,
hidden, and comment when it has one.
A drawing object: shape (its name), id, type (MsoShapeType), autoShapeType, preset, connector,
left, top, width, height, rotation, visible, flip (horizontal, vertical), line (visible, weight,
color, dashStyle), fill (visible, color), and where they apply group (the group holding it),
connectorType, adjustments, text, image (type, and its size in bytes) and chart (kind, and the
number of series).

)";

// The bound of the lines is said between the two parts.
const char kExitCodes[] = R"( MB of lines; the standard error says so.

Exit codes:
  0  the lines were printed, all of them or up to the bound
  1  the workbook cannot be opened (the message gives Excel's reason), or the sheet or the range
     named is none
  2  no WORKBOOK or more than two arguments, or no home folder (see "tessarine-sim help run")
)";

}  // namespace

void PrintExcelDumpHelp(std::ostream& out) {
  // The bound is shown in whole megabytes by shifting right 20 bits, which divides by 1048576; for
  // example, 4194304 bytes prints as 4, and any part below a megabyte is dropped.
  out << kDumpUsage << kDump << "The cells stop at " << (excelsim::kMaxDumpBytes >> 20) << kExitCodes;
}

int ExcelDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err) {
  // Only one or two arguments are accepted, the workbook and an optional range; zero or three or
  // more print the usage and return 2.
  if (arguments.empty() || arguments.size() > 2) {
    err << kDumpUsage;
    return 2;
  }
  excelsim::LoadResult loaded = excelsim::LoadXlsx(Wide(arguments[0]));
  if (!loaded.workbook) {
    err << "tessarine-sim: cannot open " << arguments[0] << ": " << Utf8(loaded.error) << '\n';
    return 1;
  }
  excelsim::DumpTarget target;
  std::wstring error;
  // An empty text stands for "no range given", which the help says means the used range of the
  // first sheet; a sheet or range that names nothing fails here with exit code 1.
  if (!excelsim::ResolveDumpTarget(*loaded.workbook, arguments.size() > 1 ? Wide(arguments[1]) : L"", target,
                                   error)) {
    err << "tessarine-sim: " << Utf8(error) << '\n';
    return 1;
  }
  // DumpLines sets cut when it stops at the bound. The lines it did return are still printed
  // before the note, matching the help's exit code 0 for "up to the bound".
  bool cut = false;
  for (const auto& line : excelsim::DumpLines(target, excelsim::kMaxDumpBytes, &cut)) out << line << '\n';
  if (cut)
    err << "tessarine-sim: the cells stop at " << (excelsim::kMaxDumpBytes >> 20)
        << " MB of lines; name a smaller range to see the rest\n";
  return 0;
}

}  // namespace tsim::host
