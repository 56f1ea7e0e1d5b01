/*
 * Holds a table's import setup: it resets the setup to defaults, derives the scale factor between
 * Excel points and drawing units, and stores the setup in two fixed-size byte blocks. StoreBlock1
 * and LoadBlock1, and likewise the Block2 pair, write and read the same fields at offsets from
 * setup_block1 or setup_block2, through small writer and reader adapters over the byte helpers.
 * The default lengths are in master units and are converted when SetDefaults runs. The reserved
 * byte arrays are read and written back unchanged, so a load followed by a store keeps bytes that
 * this code does not interpret.
 */
#include "app/model/TessarineSetup.h"

#include "app/model/Geometry.h"
#include "common/ByteLayout.h"

#include <cmath>

namespace {

// Runtime lengths in master units, converted to the active model's units when defaults are set.
constexpr double kDoubleLineSpacingMu = 1.0;
constexpr double kLeftMarginMu = 3.0;
constexpr double kTopMarginMu = 3.0;
constexpr double kIndentWidthMu = 9.0;

// A scale value that is zero, negative or not a number stands for 1:1.
double UsableScaleValue(double value) {
  // A value of 0, −3 or NaN becomes kDefaultScaleValue; 2.5 stays 2.5.
  return std::isfinite(value) && value > 0.0 ? value : kDefaultScaleValue;
}

// Thin adapters so the block code reads as one list of fields per block.
class BlockWriter {
 public:
  // The writer keeps a span over the vector's data, so the vector must not be resized while the
  // writer is in use.
  explicit BlockWriter(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
  void UInt8(std::size_t offset, std::uint8_t value) { PutByte(m_bytes, offset, value); }
  void Int32(std::size_t offset, std::int32_t value) { PutInt32(m_bytes, offset, value); }
  void UInt32(std::size_t offset, std::uint32_t value) { PutUInt32(m_bytes, offset, value); }
  void Double(std::size_t offset, double value) { PutDouble(m_bytes, offset, value); }
  // A point is three doubles at 8-byte steps: x, y and z in 24 bytes.
  void Point(std::size_t offset, const Bentley::DPoint3d& point) {
    PutDouble(m_bytes, offset, point.x);
    PutDouble(m_bytes, offset + 8, point.y);
    PutDouble(m_bytes, offset + 16, point.z);
  }
  void Text(std::size_t offset, std::size_t units, const std::wstring& text) {
    PutUtf16Field(m_bytes, offset, units, text);
  }
  // Copies N raw bytes one by one to consecutive offsets.
  template <std::size_t N>
  void Bytes(std::size_t offset, const std::array<std::uint8_t, N>& bytes) {
    for (std::size_t i = 0; i < N; ++i) PutByte(m_bytes, offset + i, bytes[i]);
  }

 private:
  std::span<std::uint8_t> m_bytes;
};

// Mirrors BlockWriter, reading each value at the same offset it was written to.
class BlockReader {
 public:
  explicit BlockReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  std::uint8_t UInt8(std::size_t offset) const { return GetByte(m_bytes, offset); }
  std::int32_t Int32(std::size_t offset) const { return GetInt32(m_bytes, offset); }
  std::uint32_t UInt32(std::size_t offset) const { return GetUInt32(m_bytes, offset); }
  double Double(std::size_t offset) const { return GetDouble(m_bytes, offset); }
  Bentley::DPoint3d Point(std::size_t offset) const {
    return Bentley::DPoint3d::From(Double(offset), Double(offset + 8), Double(offset + 16));
  }
  std::wstring Text(std::size_t offset, std::size_t units) const {
    return GetUtf16Field(m_bytes, offset, units);
  }
  template <std::size_t N>
  void Bytes(std::size_t offset, std::array<std::uint8_t, N>& bytes) const {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = GetByte(m_bytes, offset + i);
  }

 private:
  std::span<const std::uint8_t> m_bytes;
};

}  // namespace

// Every new setup starts from SetDefaults.
TessarineSetup::TessarineSetup() {
  SetDefaults();
}

void TessarineSetup::SetDefaults() {
  // Only the font map's width factor survives the reset: it is saved in a freshly constructed map,
  // which replaces the map after the assignment.
  ExcelFontMapArray fontMap;
  fontMap.m_widthFactor = FontMap.m_widthFactor;
  *this = TessarineSetup(DefaultsOnly{});
  FontMap = std::move(fontMap);
  // These are set after the assignment, so the converted values are not overwritten by the
  // defaults-only setup.
  DoubleLineSpacing = MasterUnitsToUors(kDoubleLineSpacingMu);
  LeftMargin = MasterUnitsToUors(kLeftMarginMu);
  TopMargin = MasterUnitsToUors(kTopMarginMu);
  IndentWidth = MasterUnitsToUors(kIndentWidthMu);
}

// Font scaling (CellScaleOpt 0, FontScaleOpt 1) divides drawing units by Excel points and by
// TextHeightRatio. Cell scaling (CellScaleOpt 1) divides CellDrawingUnits by CellExcelPoints, so 2
// over 4 gives 0.5. Any other pair of options gives 1.
double TessarineSetup::GetScaleFactor() const {
  // Near-zero font values give 1 before the options are looked at, even for cell scaling. Negative
  // font values pass this check and, in the font branch, are replaced by the default scale value.
  if (IsNearZero(FontDrawingUnits) || IsNearZero(FontExcelPoints)) return 1.0;
  if (CellScaleOpt == 0 && FontScaleOpt == 1) {
    // FontDrawingUnits 10 and FontExcelPoints 5 give 2 / TextHeightRatio.
    return (1.0 / TextHeightRatio) * UsableScaleValue(FontDrawingUnits) / UsableScaleValue(FontExcelPoints);
  }
  if (CellScaleOpt == 1) return UsableScaleValue(CellDrawingUnits) / UsableScaleValue(CellExcelPoints);
  return 1.0;
}

std::vector<std::uint8_t> TessarineSetup::StoreBlock1() const {
  namespace b = setup_block1;
  // The block starts zero-filled, so any bytes not covered by a field stay zero.
  std::vector<std::uint8_t> bytes(b::kSize, 0);
  BlockWriter w(bytes);
  w.Int32(b::kSetupVersion, SetupVersion);
  // The four flags take one byte each.
  w.UInt8(b::kUseFontOpt, UseFontOpt);
  w.UInt8(b::kOnlyPrintArea, OnlyPrintArea);
  w.UInt8(b::kBorderOnOneLevel, BorderOnOneLevel);
  w.UInt8(b::kTextOnOneLevel, TextOnOneLevel);
  w.Double(b::kCellExcelPoints, CellExcelPoints);
  w.Double(b::kCellDrawingUnits, CellDrawingUnits);
  w.Double(b::kFontExcelPoints, FontExcelPoints);
  w.Double(b::kFontDrawingUnits, FontDrawingUnits);
  w.Double(b::kTextWFactor, TextWFactor);
  w.Int32(b::kCellScaleIndex, CellScaleIndex);
  w.Int32(b::kFontScaleIndex, FontScaleIndex);
  w.Int32(b::kCellScaleOpt, CellScaleOpt);
  w.Int32(b::kFontScaleOpt, FontScaleOpt);
  w.Int32(b::kBorderThinWeight, BorderThinWeight);
  w.Int32(b::kBorderMediumWeight, BorderMediumWeight);
  w.Int32(b::kBorderThickWeight, BorderThickWeight);
  w.Int32(b::kDefaultTextWeight, DefaultTextWeight);
  w.Int32(b::kBoldLineWeight, BoldLineWeight);
  w.Int32(b::kThinColorIndex, ThinColorIndex);
  w.Int32(b::kMediumColorIndex, MediumColorIndex);
  w.Int32(b::kThickColorIndex, ThickColorIndex);
  w.Int32(b::kRegularColorIndex, RegularColorIndex);
  w.Int32(b::kBoldColorIndex, BoldColorIndex);
  w.Int32(b::kLineClrOpt, LineClrOpt);
  w.Int32(b::kTextClrOpt, TextClrOpt);
  w.Int32(b::kImportObj, ImportObj);
  w.UInt32(b::kAutoShapeLevelId, AutoShapeLevelId);
  w.UInt32(b::kPatternLevelId, PatternLevelId);
  w.UInt32(b::kBorderLevelId, BorderLevelId);
  w.UInt32(b::kMediumBorderLevelId, MediumBorderLevelId);
  w.UInt32(b::kThickBorderLevelId, ThickBorderLevelId);
  w.UInt32(b::kTextLevelId, TextLevelId);
  w.UInt32(b::kBoldTextLevelId, BoldTextLevelId);
  w.UInt32(b::kItalicTextLevelId, ItalicTextLevelId);
  // The level names and the size lists are fixed-width UTF-16 fields of kLevelNameUnits,
  // kFontSizesUnits or kSizeListUnits units.
  w.Text(b::kBorderLevel, b::kLevelNameUnits, BorderLevel);
  w.Text(b::kMediumBorderLevel, b::kLevelNameUnits, MediumBorderLevel);
  w.Text(b::kThickBorderLevel, b::kLevelNameUnits, ThickBorderLevel);
  w.Text(b::kTextLevel, b::kLevelNameUnits, TextLevel);
  w.Text(b::kBoldTextLevel, b::kLevelNameUnits, BoldTextLevel);
  w.Text(b::kItalicTextLevel, b::kLevelNameUnits, ItalicTextLevel);
  w.Text(b::kAutoShapeLevel, b::kLevelNameUnits, AutoShapeLevel);
  w.Text(b::kPatternLevel, b::kLevelNameUnits, PatternLevel);
  w.Text(b::kFontSizes, b::kFontSizesUnits, FontSizes);
  w.Text(b::kColumnWidths, b::kSizeListUnits, ColumnWidths);
  w.Text(b::kRowHeights, b::kSizeListUnits, RowHeights);
  // The reserved bytes are written back as they were last loaded.
  w.Bytes(b::kReserved, Block1Reserved);
  return bytes;
}

// Rejects a span of any size other than setup_block1::kSize and leaves the setup unchanged.
// Otherwise it overwrites every stored field, without checking the values read.
bool TessarineSetup::LoadBlock1(std::span<const std::uint8_t> bytes) {
  namespace b = setup_block1;
  if (bytes.size() != b::kSize) return false;
  BlockReader r(bytes);
  // Offsets and types must match StoreBlock1 field for field; a change to one needs the same
  // change in the other.
  SetupVersion = r.Int32(b::kSetupVersion);
  UseFontOpt = r.UInt8(b::kUseFontOpt);
  OnlyPrintArea = r.UInt8(b::kOnlyPrintArea);
  BorderOnOneLevel = r.UInt8(b::kBorderOnOneLevel);
  TextOnOneLevel = r.UInt8(b::kTextOnOneLevel);
  CellExcelPoints = r.Double(b::kCellExcelPoints);
  CellDrawingUnits = r.Double(b::kCellDrawingUnits);
  FontExcelPoints = r.Double(b::kFontExcelPoints);
  FontDrawingUnits = r.Double(b::kFontDrawingUnits);
  TextWFactor = r.Double(b::kTextWFactor);
  CellScaleIndex = r.Int32(b::kCellScaleIndex);
  FontScaleIndex = r.Int32(b::kFontScaleIndex);
  CellScaleOpt = r.Int32(b::kCellScaleOpt);
  FontScaleOpt = r.Int32(b::kFontScaleOpt);
  BorderThinWeight = r.Int32(b::kBorderThinWeight);
  BorderMediumWeight = r.Int32(b::kBorderMediumWeight);
  BorderThickWeight = r.Int32(b::kBorderThickWeight);
  DefaultTextWeight = r.Int32(b::kDefaultTextWeight);
  BoldLineWeight = r.Int32(b::kBoldLineWeight);
  ThinColorIndex = r.Int32(b::kThinColorIndex);
  MediumColorIndex = r.Int32(b::kMediumColorIndex);
  ThickColorIndex = r.Int32(b::kThickColorIndex);
  RegularColorIndex = r.Int32(b::kRegularColorIndex);
  BoldColorIndex = r.Int32(b::kBoldColorIndex);
  LineClrOpt = r.Int32(b::kLineClrOpt);
  TextClrOpt = r.Int32(b::kTextClrOpt);
  ImportObj = r.Int32(b::kImportObj);
  AutoShapeLevelId = r.UInt32(b::kAutoShapeLevelId);
  PatternLevelId = r.UInt32(b::kPatternLevelId);
  BorderLevelId = r.UInt32(b::kBorderLevelId);
  MediumBorderLevelId = r.UInt32(b::kMediumBorderLevelId);
  ThickBorderLevelId = r.UInt32(b::kThickBorderLevelId);
  TextLevelId = r.UInt32(b::kTextLevelId);
  BoldTextLevelId = r.UInt32(b::kBoldTextLevelId);
  ItalicTextLevelId = r.UInt32(b::kItalicTextLevelId);
  BorderLevel = r.Text(b::kBorderLevel, b::kLevelNameUnits);
  MediumBorderLevel = r.Text(b::kMediumBorderLevel, b::kLevelNameUnits);
  ThickBorderLevel = r.Text(b::kThickBorderLevel, b::kLevelNameUnits);
  TextLevel = r.Text(b::kTextLevel, b::kLevelNameUnits);
  BoldTextLevel = r.Text(b::kBoldTextLevel, b::kLevelNameUnits);
  ItalicTextLevel = r.Text(b::kItalicTextLevel, b::kLevelNameUnits);
  AutoShapeLevel = r.Text(b::kAutoShapeLevel, b::kLevelNameUnits);
  PatternLevel = r.Text(b::kPatternLevel, b::kLevelNameUnits);
  FontSizes = r.Text(b::kFontSizes, b::kFontSizesUnits);
  ColumnWidths = r.Text(b::kColumnWidths, b::kSizeListUnits);
  RowHeights = r.Text(b::kRowHeights, b::kSizeListUnits);
  r.Bytes(b::kReserved, Block1Reserved);
  return true;
}

// Block2 holds the split-rows flag and the two column corners, with reserved bytes around them.
std::vector<std::uint8_t> TessarineSetup::StoreBlock2() const {
  namespace b = setup_block2;
  std::vector<std::uint8_t> bytes(b::kSize, 0);
  BlockWriter w(bytes);
  w.UInt8(b::kSplitRowsToColumns, SplitRowsToColumns);
  w.Bytes(b::kReserved1, Block2Reserved1);
  w.Point(b::kFirstColumnCorner, FirstColumnCorner);
  w.Point(b::kSecondColumnCorner, SecondColumnCorner);
  w.Bytes(b::kReserved2, Block2Reserved2);
  return bytes;
}

bool TessarineSetup::LoadBlock2(std::span<const std::uint8_t> bytes) {
  namespace b = setup_block2;
  // A wrong size returns false and leaves the setup unchanged.
  if (bytes.size() != b::kSize) return false;
  BlockReader r(bytes);
  SplitRowsToColumns = r.UInt8(b::kSplitRowsToColumns);
  r.Bytes(b::kReserved1, Block2Reserved1);
  FirstColumnCorner = r.Point(b::kFirstColumnCorner);
  SecondColumnCorner = r.Point(b::kSecondColumnCorner);
  r.Bytes(b::kReserved2, Block2Reserved2);
  return true;
}
