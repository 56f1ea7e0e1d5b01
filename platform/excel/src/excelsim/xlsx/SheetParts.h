#pragma once
// The parts of one worksheet: cells, rows and columns, merges, conditional formats, page setup
// and comments; shared strings they refer to.

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "excelsim/ConditionalFormat.h"
#include "excelsim/Worksheet.h"

namespace excelsim::xlsx {

// A string of the shared-string table, of an inline string or of a note: its text and, for rich
// text, its runs, read once however many cells show it. The text is kept as UTF-8, a quarter of its
// size widened, until a cell takes its own copy.
struct RichString {
  std::string text;
  struct Run {
    long start = 0, length = 0;  // UTF-16 units
    std::optional<Font> font;    // none: the run is in the font of the cell that shows the text
  };
  std::vector<Run> runs;
};

RichString ReadRichString(pugi::xml_node item, const Workbook& book);
// The strings of the shared-string table, read once for all the cells that show them.
std::vector<RichString> ReadSharedStrings(const pugi::xml_document& doc, const Workbook& book);
// The runs of a string shown in a cell (or note) of that font.
std::vector<TextRun> RunsIn(const RichString& string, const Font& cellFont);

struct SheetContext {
  const std::vector<RichString>& sharedStrings;
  const std::vector<DifferentialFormat>& dxfs;
};

void ReadWorksheet(const pugi::xml_document& doc, const SheetContext& context, Worksheet& sheet);
void ReadComments(const pugi::xml_document& doc, Worksheet& sheet);

}  // namespace excelsim::xlsx
