/*
 * Checks whether option values read from outside fall in the ranges a table can be drawn with, and
 * maps a weight option to the weight an element is drawn with. Length list entries are split by
 * SplitSizeList, read by ParseDistanceText in master units and converted to units of resolution.
 * IsDrawableLength then judges them, the same rule as for a runtime length. HasUsableOptions joins
 * the single-field checks over one TessarineSetup: the scale pairs, width factor, the three size
 * lists, the runtime lengths and rotation, and both column corners.
 */
#include "app/model/options/OptionRanges.h"

#include "app/model/drawing/Geometry.h"
#include "app/model/options/DistanceText.h"
#include "app/model/options/SizeLists.h"
#include "app/model/options/TessarineSetup.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Bounds of a nonzero scale value; 0 is let through on its own by IsUsableScaleValue.
constexpr double kSmallestScaleValue = 1e-9;
constexpr double kLargestScaleValue = 1e9;
constexpr double kLargestWidthFactor = 100.0;
// The weight -1 asks for the element to be drawn with its level's weight.
constexpr std::int32_t kByLevel = -1;
// Excel's range of font sizes.
constexpr double kSmallestFontSize = 1.0;
constexpr double kLargestFontSize = 409.0;

// Text to master units, then to units of resolution, so the check sees the length as it would be
// drawn.
bool IsUsableListedLength(const std::wstring& text) {
  return IsDrawableLength(MasterUnitsToUors(ParseDistanceText(text)));
}

// An entry without a positive size or height is passed over by the text size table.
bool IsUsableFontSizeEntry(const FontSizeEntry& entry) {
  const double points = std::wcstod(entry.points.c_str(), nullptr);
  const double height = ParseDistanceText(entry.height);
  // Written as !(x > 0) so a NaN fails the test too; such an entry is passed over, as a zero or
  // negative one is. For example "0" points is let through whatever its height.
  if (!(points > 0.0) || !(height > 0.0)) return true;
  return points >= kSmallestFontSize && points <= kLargestFontSize && IsUsableListedLength(entry.height) &&
         IsUsableListedLength(entry.width);
}

bool IsUsablePoint(const Bentley::DPoint3d& point) {
  return IsUsableLength(point.x) && IsUsableLength(point.y) && IsUsableLength(point.z);
}

// Only finiteness of the nine entries is checked, not whether the matrix is a true rotation.
bool IsUsableRotation(const Bentley::RotMatrix& matrix) {
  for (const auto& row : matrix.form3d)
    for (double value : row)
      if (!std::isfinite(value)) return false;
  return true;
}

}  // namespace

bool IsUsableScaleValue(double value) {
  // A NaN or infinite value fails both bounds; for example 5e-10 is refused while 0 passes.
  return value == 0.0 || (value >= kSmallestScaleValue && value <= kLargestScaleValue);
}

bool IsUsableWidthFactor(double value) {
  // A NaN fails the first comparison and an infinity the second, so only finite values pass.
  return value > 0.0 && value <= kLargestWidthFactor;
}

bool IsUsableLengthList(const std::wstring& list) {
  const std::vector<std::wstring> entries = SplitSizeList(list);
  // A list with no entries is usable, since all_of holds on an empty range.
  return std::all_of(entries.begin(), entries.end(), IsUsableListedLength);
}

bool IsUsableFontSizes(const std::wstring& list) {
  for (const std::wstring& text : SplitSizeList(list)) {
    const std::optional<FontSizeEntry> entry = ParseFontSizeEntry(text);
    // Text ParseFontSizeEntry does not read as an entry is skipped here, as ReadFontSizeEntries
    // skips it, so it cannot make the list fail.
    if (entry && !IsUsableFontSizeEntry(*entry)) return false;
  }
  return true;
}

bool IsUsableLength(double uors) {
  return IsDrawableLength(uors);
}

bool IsUsableDegrees(double degrees) {
  return std::isfinite(degrees);
}

bool HasUsableOptions(const TessarineSetup& s) {
  const bool scales = IsUsableScaleValue(s.CellExcelPoints) && IsUsableScaleValue(s.CellDrawingUnits) &&
                      IsUsableScaleValue(s.FontExcelPoints) && IsUsableScaleValue(s.FontDrawingUnits);
  const bool lists = IsUsableLengthList(s.ColumnWidths) && IsUsableLengthList(s.RowHeights) &&
                     IsUsableFontSizes(s.FontSizes);
  const bool runtime = IsUsableLength(s.DoubleLineSpacing) && IsUsableLength(s.LeftMargin) &&
                       IsUsableLength(s.IndentWidth) && IsUsableLength(s.TopMargin) &&
                       IsUsableRotation(s.RotationMatrix);
  return scales && IsUsableWidthFactor(s.TextWFactor) && lists && runtime &&
         IsUsablePoint(s.FirstColumnCorner) && IsUsablePoint(s.SecondColumnCorner);
}

std::int32_t DrawnLineWeight(std::int32_t weight) {
  // For example -5 gives -1, 40 gives 31 and 12 stays 12.
  if (weight < 0) return kByLevel;
  return std::min(weight, kHeaviestLineWeight);
}
