#pragma once

#include "app/model/fonts/ExcelFontMap.h"
#include "app/model/options/SetupBlockLayout.h"

#include <Geom/GeomApi.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Defaults of the fields that other code needs without a setup at hand.
constexpr std::int32_t kDefaultBorderThinWeight = 0;
constexpr std::int32_t kDefaultBorderMediumWeight = 2;
constexpr std::int32_t kDefaultBorderThickWeight = 4;
constexpr double kDefaultScaleValue = 1.0;

// The options one table is drawn with: a runtime part that lives only in memory, the fields of the
// two blocks stored on the table cell, and the table's font map.
class TessarineSetup {
 public:
  TessarineSetup();

  // Every stored field to its default (zero unless named), the runtime part from the active model's
  // units, and an empty font map whose width factor text is kept.
  void SetDefaults();

  // The factor by which the placed cell is scaled. A scale pair whose values are zero, negative or
  // not numbers counts as 1:1, so a bad option can never scale a table to nothing or infinity.
  double GetScaleFactor() const;
  // LeftMargin, IndentWidth and TopMargin each times factor / GetScaleFactor (the text size table
  // rescales them with the grid).
  void ScaleMargins(double factor);

  // The two stored blocks, byte for byte. A load refuses data of any size but the block's and then
  // changes nothing.
  std::vector<std::uint8_t> StoreBlock1() const;
  std::vector<std::uint8_t> StoreBlock2() const;
  bool LoadBlock1(std::span<const std::uint8_t> bytes);
  bool LoadBlock2(std::span<const std::uint8_t> bytes);

  // Runtime part.
  double DoubleLineSpacing = 0;
  double TextHeightRatio = 0.69;
  double LeftMargin = 0;
  double IndentWidth = 0;
  double TopMargin = 0;
  Bentley::RotMatrix RotationMatrix{};
  std::int32_t PlaceState = 0;

  // Stored block 1.
  std::int32_t SetupVersion = 3;
  std::uint8_t UseFontOpt = 1;
  std::uint8_t OnlyPrintArea = 0;
  std::uint8_t BorderOnOneLevel = 1;
  std::uint8_t TextOnOneLevel = 1;
  double CellExcelPoints = kDefaultScaleValue;
  double CellDrawingUnits = kDefaultScaleValue;
  double FontExcelPoints = kDefaultScaleValue;
  double FontDrawingUnits = kDefaultScaleValue;
  double TextWFactor = 0.9;
  std::int32_t CellScaleIndex = 1;
  std::int32_t FontScaleIndex = 1;
  std::int32_t CellScaleOpt = 1;
  std::int32_t FontScaleOpt = 0;
  std::int32_t BorderThinWeight = kDefaultBorderThinWeight;
  std::int32_t BorderMediumWeight = kDefaultBorderMediumWeight;
  std::int32_t BorderThickWeight = kDefaultBorderThickWeight;
  std::int32_t DefaultTextWeight = -1;
  std::int32_t BoldLineWeight = -1;
  std::int32_t ThinColorIndex = 0;
  std::int32_t MediumColorIndex = 0;
  std::int32_t ThickColorIndex = 0;
  std::int32_t RegularColorIndex = 0;
  std::int32_t BoldColorIndex = 0;
  std::int32_t LineClrOpt = 1;
  std::int32_t TextClrOpt = 1;
  std::int32_t ImportObj = 255;
  std::uint32_t AutoShapeLevelId = 0;
  std::uint32_t PatternLevelId = 0;
  std::uint32_t BorderLevelId = 0;
  std::uint32_t MediumBorderLevelId = 0;
  std::uint32_t ThickBorderLevelId = 0;
  std::uint32_t TextLevelId = 0;
  std::uint32_t BoldTextLevelId = 0;
  std::uint32_t ItalicTextLevelId = 0;
  // Texts longer than their stored field (512 units for level names, 4096 for font sizes, 2048 for
  // the size lists) are cut when the block is stored.
  std::wstring BorderLevel;
  std::wstring MediumBorderLevel;
  std::wstring ThickBorderLevel;
  std::wstring TextLevel;
  std::wstring BoldTextLevel;
  std::wstring ItalicTextLevel;
  std::wstring AutoShapeLevel;
  std::wstring PatternLevel;
  std::wstring FontSizes;
  std::wstring ColumnWidths;
  std::wstring RowHeights;
  // Reserved bytes are kept as read, so a block written by a later version comes back unchanged.
  std::array<std::uint8_t, setup_block1::kReservedBytes> Block1Reserved{};

  // Stored block 2.
  std::uint8_t SplitRowsToColumns = 0;
  std::array<std::uint8_t, setup_block2::kReserved1Bytes> Block2Reserved1{};
  Bentley::DPoint3d FirstColumnCorner{};
  Bentley::DPoint3d SecondColumnCorner{};
  std::array<std::uint8_t, setup_block2::kReserved2Bytes> Block2Reserved2{};

  ExcelFontMapArray FontMap;

 private:
  // A setup holding only the member defaults, before anything depends on the active model.
  struct DefaultsOnly {};
  explicit TessarineSetup(DefaultsOnly) {}
};
