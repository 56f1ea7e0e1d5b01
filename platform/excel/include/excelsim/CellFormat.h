#pragma once
// The formats of a cell: number format, font, fill, borders and alignment, with Excel's constants.

#include <array>
#include <string>

#include "excelsim/Color.h"
#include "excelsim/XlConstants.h"

namespace excelsim {

struct Font {
  std::wstring name = L"Calibri";
  double size = 11;
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  bool superscript = false;
  bool subscript = false;
  long underline = xlUnderlineStyleNone;
  XlColor color;
  bool operator==(const Font&) const = default;
};

// Interior: Excel's Color is the cell colour (the background of a pattern), PatternColor draws
// the pattern over it.
struct Fill {
  long pattern = xlNone;
  XlColor color;
  XlColor patternColor;
  bool operator==(const Fill&) const = default;
};

struct Border {
  long lineStyle = xlLineStyleNone;
  long weight = xlThin;
  XlColor color;
  bool operator==(const Border&) const = default;
};

// The six borders Excel reports per cell, by their item constants.
struct Borders {
  Border left, top, bottom, right, diagonalDown, diagonalUp;
  const Border& Item(long index) const;  // xlEdgeLeft ... xlDiagonalUp; a none border otherwise
  Border& Item(long index);
  bool operator==(const Borders&) const = default;
};

struct Alignment {
  long horizontal = xlGeneral;
  long vertical = xlBottom;
  long indent = 0;
  long rotation = 0;          // degrees, -90 to 90
  bool verticalText = false;  // letters stacked one under the other
  bool wrapText = false;
  bool shrinkToFit = false;
  // Excel's Orientation: xlHorizontal, xlUpward, xlDownward, xlVertical, or the angle.
  long Orientation() const;
  bool operator==(const Alignment&) const = default;
};

struct CellFormat {
  std::wstring numberFormat = L"General";
  Font font;
  Fill fill;
  Borders borders;
  Alignment alignment;
  bool operator==(const CellFormat&) const = default;
};

// What Excel's Interior object answers for a fill.
long InteriorColorIndex(const Fill& fill, const Palette& palette);         // xlNone without a fill
XlRgb InteriorColor(const Fill& fill);                                     // white without a fill
long InteriorPatternColorIndex(const Fill& fill, const Palette& palette);  // xlAutomatic when automatic
// The ColorIndex of a font or border colour: xlAutomatic, or the nearest palette entry.
long ColorIndexOf(const XlColor& color, const Palette& palette);

}  // namespace excelsim
