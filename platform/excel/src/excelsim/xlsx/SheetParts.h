#pragma once
// The parts of one worksheet: cells, rows and columns, merges, conditional formats, page setup
// and comments; shared strings they refer to.

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "excelsim/ConditionalFormat.h"
#include "excelsim/Worksheet.h"
#include "excelsim/xlsx/ReadBudget.h"

namespace excelsim::xlsx {

// A string of the shared-string table or of an inline string: its text and, for rich text, its
// runs with the run properties they carry (read against the cell's own font when used).
struct RichString {
  std::wstring text;
  struct Run {
    long start = 0, length = 0;  // UTF-16 units
    pugi::xml_node properties;   // <rPr>, or empty for a run in the cell's font
  };
  std::vector<Run> runs;
};

RichString ReadRichString(pugi::xml_node item);
// The items of the shared-string table, each read where a cell shows it: the table is kept as
// its part's own bytes, and only the cells hold its strings widened.
std::vector<pugi::xml_node> ReadSharedStrings(const pugi::xml_document& doc, ReadBudget& budget);
std::vector<TextRun> ResolveRuns(const RichString& string, const Font& base, const Workbook& book);

struct SheetContext {
  const std::vector<pugi::xml_node>& sharedStrings;
  const std::vector<DifferentialFormat>& dxfs;
  ReadBudget& budget;  // charged for each cell, and for each copy of a shared string
};

// Stops at the first cell the budget cannot pay for.
void ReadWorksheet(const pugi::xml_document& doc, const SheetContext& context, Worksheet& sheet);
// Stops at the first note the budget cannot pay for.
void ReadComments(const pugi::xml_document& doc, Worksheet& sheet, ReadBudget& budget);

}  // namespace excelsim::xlsx
