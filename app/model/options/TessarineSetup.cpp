/*
 * Gives a setup its defaults and converts it to and from the two byte blocks stored on a table
 * cell. Each block is described by a constexpr table of ByteField entries, pairing a member with
 * its offset from SetupBlockLayout.h and a writer and reader. PutFields and GetFields walk a table
 * over a buffer of exactly the block's size. A store starts from a zeroed buffer, so bytes no
 * field writes stay zero. A load checks the size before reading anything. GetScaleFactor derives
 * the placed cell's factor from the scale options, passing each scale value through
 * UsableScaleValue.
 */
#include "app/model/options/TessarineSetup.h"

#include "app/model/drawing/Geometry.h"
#include "common/ByteFields.h"

#include <cmath>

namespace {

// Runtime lengths in master units, converted to the active model's units when defaults are set.
constexpr double kDoubleLineSpacingMu = 1.0;
constexpr double kLeftMarginMu = 3.0;
constexpr double kTopMarginMu = 3.0;
constexpr double kIndentWidthMu = 9.0;

// A scale value that is zero, negative or not a number stands for 1:1.
double UsableScaleValue(double value) {
  // isfinite rules out NaN and infinities: -2, NaN and infinity give 1.0, while 0.5 stays 0.5.
  return std::isfinite(value) && value > 0.0 ? value : kDefaultScaleValue;
}

using S = TessarineSetup;
namespace b1 = setup_block1;
namespace b2 = setup_block2;

// Each entry writes and reads at an absolute offset, so a field's place in the block is set by its
// offset, not by its row here.
constexpr ByteField<S> kBlock1Fields[] = {
    FieldAt<&S::SetupVersion>(b1::kSetupVersion),
    FieldAt<&S::UseFontOpt>(b1::kUseFontOpt),
    FieldAt<&S::OnlyPrintArea>(b1::kOnlyPrintArea),
    FieldAt<&S::BorderOnOneLevel>(b1::kBorderOnOneLevel),
    FieldAt<&S::TextOnOneLevel>(b1::kTextOnOneLevel),
    FieldAt<&S::CellExcelPoints>(b1::kCellExcelPoints),
    FieldAt<&S::CellDrawingUnits>(b1::kCellDrawingUnits),
    FieldAt<&S::FontExcelPoints>(b1::kFontExcelPoints),
    FieldAt<&S::FontDrawingUnits>(b1::kFontDrawingUnits),
    FieldAt<&S::TextWFactor>(b1::kTextWFactor),
    FieldAt<&S::CellScaleIndex>(b1::kCellScaleIndex),
    FieldAt<&S::FontScaleIndex>(b1::kFontScaleIndex),
    FieldAt<&S::CellScaleOpt>(b1::kCellScaleOpt),
    FieldAt<&S::FontScaleOpt>(b1::kFontScaleOpt),
    FieldAt<&S::BorderThinWeight>(b1::kBorderThinWeight),
    FieldAt<&S::BorderMediumWeight>(b1::kBorderMediumWeight),
    FieldAt<&S::BorderThickWeight>(b1::kBorderThickWeight),
    FieldAt<&S::DefaultTextWeight>(b1::kDefaultTextWeight),
    FieldAt<&S::BoldLineWeight>(b1::kBoldLineWeight),
    FieldAt<&S::ThinColorIndex>(b1::kThinColorIndex),
    FieldAt<&S::MediumColorIndex>(b1::kMediumColorIndex),
    FieldAt<&S::ThickColorIndex>(b1::kThickColorIndex),
    FieldAt<&S::RegularColorIndex>(b1::kRegularColorIndex),
    FieldAt<&S::BoldColorIndex>(b1::kBoldColorIndex),
    FieldAt<&S::LineClrOpt>(b1::kLineClrOpt),
    FieldAt<&S::TextClrOpt>(b1::kTextClrOpt),
    FieldAt<&S::ImportObj>(b1::kImportObj),
    FieldAt<&S::AutoShapeLevelId>(b1::kAutoShapeLevelId),
    FieldAt<&S::PatternLevelId>(b1::kPatternLevelId),
    FieldAt<&S::BorderLevelId>(b1::kBorderLevelId),
    FieldAt<&S::MediumBorderLevelId>(b1::kMediumBorderLevelId),
    FieldAt<&S::ThickBorderLevelId>(b1::kThickBorderLevelId),
    FieldAt<&S::TextLevelId>(b1::kTextLevelId),
    FieldAt<&S::BoldTextLevelId>(b1::kBoldTextLevelId),
    FieldAt<&S::ItalicTextLevelId>(b1::kItalicTextLevelId),
    TextFieldAt<&S::BorderLevel, b1::kLevelNameUnits>(b1::kBorderLevel),
    TextFieldAt<&S::MediumBorderLevel, b1::kLevelNameUnits>(b1::kMediumBorderLevel),
    TextFieldAt<&S::ThickBorderLevel, b1::kLevelNameUnits>(b1::kThickBorderLevel),
    TextFieldAt<&S::TextLevel, b1::kLevelNameUnits>(b1::kTextLevel),
    TextFieldAt<&S::BoldTextLevel, b1::kLevelNameUnits>(b1::kBoldTextLevel),
    TextFieldAt<&S::ItalicTextLevel, b1::kLevelNameUnits>(b1::kItalicTextLevel),
    TextFieldAt<&S::AutoShapeLevel, b1::kLevelNameUnits>(b1::kAutoShapeLevel),
    TextFieldAt<&S::PatternLevel, b1::kLevelNameUnits>(b1::kPatternLevel),
    TextFieldAt<&S::FontSizes, b1::kFontSizesUnits>(b1::kFontSizes),
    TextFieldAt<&S::ColumnWidths, b1::kSizeListUnits>(b1::kColumnWidths),
    TextFieldAt<&S::RowHeights, b1::kSizeListUnits>(b1::kRowHeights),
    FieldAt<&S::Block1Reserved>(b1::kReserved),
};

// A point: x, y and z as doubles.
template <Bentley::DPoint3d S::*Member>
constexpr ByteField<S> PointAt(std::size_t offset) {
  // x, y and z at +0, +8 and +16, the 3 * 8 stride the layout asserts for the corners.
  return {offset,
          [](std::span<BYTE> b, std::size_t at, const S& s) {
            PutDouble(b, at, (s.*Member).x);
            PutDouble(b, at + 8, (s.*Member).y);
            PutDouble(b, at + 16, (s.*Member).z);
          },
          [](std::span<const BYTE> b, std::size_t at, S& s) {
            // The whole point is replaced at once from the three doubles read.
            s.*Member =
                Bentley::DPoint3d::From(GetDouble(b, at), GetDouble(b, at + 8), GetDouble(b, at + 16));
          }};
}

constexpr ByteField<S> kBlock2Fields[] = {
    FieldAt<&S::SplitRowsToColumns>(b2::kSplitRowsToColumns),
    FieldAt<&S::Block2Reserved1>(b2::kReserved1),
    PointAt<&S::FirstColumnCorner>(b2::kFirstColumnCorner),
    PointAt<&S::SecondColumnCorner>(b2::kSecondColumnCorner),
    FieldAt<&S::Block2Reserved2>(b2::kReserved2),
};

}  // namespace

// The runtime lengths depend on the active model's units as they are at construction.
TessarineSetup::TessarineSetup() {
  SetDefaults();
}

void TessarineSetup::SetDefaults() {
  // The width factor text is saved before the assignment below replaces FontMap, so it survives
  // the reset while the map's other content is emptied.
  ExcelFontMapArray fontMap;
  fontMap.m_widthFactor = FontMap.m_widthFactor;
  *this = TessarineSetup(DefaultsOnly{});
  FontMap = std::move(fontMap);
  // Runtime lengths are converted only here, so they follow the units of the model active when the
  // defaults are set.
  DoubleLineSpacing = MasterUnitsToUors(kDoubleLineSpacingMu);
  LeftMargin = MasterUnitsToUors(kLeftMarginMu);
  TopMargin = MasterUnitsToUors(kTopMarginMu);
  IndentWidth = MasterUnitsToUors(kIndentWidthMu);
}

double TessarineSetup::GetScaleFactor() const {
  // This check comes first, so a near-zero font scale value gives 1.0 even when the cell branch
  // below would apply.
  if (IsNearZero(FontDrawingUnits) || IsNearZero(FontExcelPoints)) return 1.0;
  // For example TextHeightRatio 0.69 with 10 drawing units per 5 points gives (1 / 0.69) * 10 / 5,
  // about 2.90.
  if (CellScaleOpt == 0 && FontScaleOpt == 1) {
    return (1.0 / TextHeightRatio) * UsableScaleValue(FontDrawingUnits) / UsableScaleValue(FontExcelPoints);
  }
  // For example 2 drawing units per 4 points gives 0.5. Options matching neither branch, such as
  // both 0, give 1.0.
  if (CellScaleOpt == 1) return UsableScaleValue(CellDrawingUnits) / UsableScaleValue(CellExcelPoints);
  return 1.0;
}

std::vector<std::uint8_t> TessarineSetup::StoreBlock1() const {
  // Zero-filled first, so a text's unused units after its NUL are written as zero.
  std::vector<std::uint8_t> bytes(b1::kSize, 0);
  PutFields(bytes, kBlock1Fields, *this);
  return bytes;
}

bool TessarineSetup::LoadBlock1(std::span<const std::uint8_t> bytes) {
  // A size mismatch returns before GetFields, leaving every member as it was.
  if (bytes.size() != b1::kSize) return false;
  GetFields(bytes, kBlock1Fields, *this);
  return true;
}

std::vector<std::uint8_t> TessarineSetup::StoreBlock2() const {
  std::vector<std::uint8_t> bytes(b2::kSize, 0);
  PutFields(bytes, kBlock2Fields, *this);
  return bytes;
}

bool TessarineSetup::LoadBlock2(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != b2::kSize) return false;
  GetFields(bytes, kBlock2Fields, *this);
  return true;
}
