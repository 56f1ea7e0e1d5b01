#pragma once
// The format objects of a range or of a conditional format: Font, Interior, Borders and Border,
// Characters and Comment. A property that differs between the cells or characters covered comes
// back as VT_NULL, as Excel gives it.

#include <excelsim/ConditionalFormat.h>

#include <optional>
#include <vector>

#include "com/ExcelObjects.h"

namespace excelcom {

// A font property per character or cell covered; unset ones (a condition that leaves them to
// the cell) come back as VT_NULL.
struct FontFacts {
  std::optional<std::wstring> name;
  std::optional<double> size;
  std::optional<bool> bold, italic, strikethrough, superscript, subscript;
  std::optional<long> underline;
  std::optional<excelsim::XlColor> color;
};

FontFacts FactsOf(const excelsim::Font& font);
FontFacts FactsOf(const excelsim::DifferentialFormat& format);

IDispatch* NewFont(ExcelRef excel, WorkbookRef workbook, std::vector<FontFacts> fonts);
IDispatch* NewInterior(ExcelRef excel, WorkbookRef workbook, std::vector<excelsim::Fill> fills);
// Borders by item: xlEdgeLeft to xlEdgeRight and the two diagonals of cells; or xlTop, xlBottom,
// xlLeft and xlRight of a condition (`forCondition`). Each entry holds the borders of one cell covered.
IDispatch* NewBorders(ExcelRef excel, WorkbookRef workbook,
                      std::vector<std::vector<std::optional<excelsim::Border>>> edges, bool forCondition);
IDispatch* NewCharacters(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, long row, long column,
                         long start, long length);
IDispatch* NewComment(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, long row, long column);

// Edge order in the border lists above: left, top, bottom, right, diagonal down, diagonal up.
std::vector<std::optional<excelsim::Border>> BorderList(const excelsim::Borders& borders);

}  // namespace excelcom
