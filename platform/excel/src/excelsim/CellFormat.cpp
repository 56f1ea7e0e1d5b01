/*
 * Reads cell formatting: picks a border by its item index, turns text alignment into an
 * orientation value, and turns fills and colours into palette indexes or RGB values.
 */
#include "excelsim/CellFormat.h"

#include <stdexcept>

namespace excelsim {

namespace {

// The border an item index names, for a const or a changeable set alike; null for any other index.
template <typename Set>
auto ItemOf(Set& borders, long index) -> decltype(&borders.left) {
  switch (index) {
    case xlEdgeLeft:
      return &borders.left;
    case xlEdgeTop:
      return &borders.top;
    case xlEdgeBottom:
      return &borders.bottom;
    case xlEdgeRight:
      return &borders.right;
    case xlDiagonalDown:
      return &borders.diagonalDown;
    case xlDiagonalUp:
      return &borders.diagonalUp;
    default:
      return nullptr;
  }
}

}  // namespace

// An unknown index gets a shared default Border here, while the changeable overload below throws
// out_of_range. Reads by a bad index return the default, and writes by one throw.
const Border& Borders::Item(long index) const {
  static const Border none;
  const Border* item = ItemOf(*this, index);
  return item != nullptr ? *item : none;
}

Border& Borders::Item(long index) {
  Border* item = ItemOf(*this, index);
  if (item == nullptr) throw std::out_of_range("not a border item");
  return *item;
}

// A vertical stack wins over any rotation; an angle other than 0, 90 or -90 is returned as the
// number itself.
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

// With no pattern or an automatic colour, the interior reads as white.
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
