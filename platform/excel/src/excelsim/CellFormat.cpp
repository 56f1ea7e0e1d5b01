#include "excelsim/CellFormat.h"

#include <stdexcept>

namespace excelsim {

const Border& Borders::Item(long index) const {
  static const Border none;
  switch (index) {
    case xlEdgeLeft:
      return left;
    case xlEdgeTop:
      return top;
    case xlEdgeBottom:
      return bottom;
    case xlEdgeRight:
      return right;
    case xlDiagonalDown:
      return diagonalDown;
    case xlDiagonalUp:
      return diagonalUp;
    default:
      return none;
  }
}

Border& Borders::Item(long index) {
  switch (index) {
    case xlEdgeLeft:
      return left;
    case xlEdgeTop:
      return top;
    case xlEdgeBottom:
      return bottom;
    case xlEdgeRight:
      return right;
    case xlDiagonalDown:
      return diagonalDown;
    case xlDiagonalUp:
      return diagonalUp;
    default:
      throw std::out_of_range("not a border item");
  }
}

long Alignment::Orientation() const {
  if (verticalText) return xlVertical;
  if (rotation == 90) return xlUpward;
  if (rotation == -90) return xlDownward;
  if (rotation == 0) return xlHorizontal;
  return rotation;
}

long InteriorColorIndex(const Fill& fill, const Palette& palette) {
  if (fill.pattern == xlNone) return xlColorIndexNone;
  if (fill.color.automatic) return xlColorIndexAutomatic;
  return palette.NearestIndex(fill.color.rgb);
}

XlRgb InteriorColor(const Fill& fill) {
  if (fill.pattern == xlNone || fill.color.automatic) return MakeXlRgb(255, 255, 255);
  return fill.color.rgb;
}

long InteriorPatternColorIndex(const Fill& fill, const Palette& palette) {
  return ColorIndexOf(fill.patternColor, palette);
}

long ColorIndexOf(const XlColor& color, const Palette& palette) {
  if (color.automatic) return xlColorIndexAutomatic;
  return palette.NearestIndex(color.rgb);
}

}  // namespace excelsim
