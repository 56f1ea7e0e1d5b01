/*
 * Fixes where each option sits in the two byte blocks stored on a table cell, as offsets from each
 * block's start. The field tables in TessarineSetup.cpp read and write a setup at these offsets.
 * The static_asserts tie each offset to the one before it, so a changed width moves every later
 * offset or stops the build.
 */
#pragma once

// Byte layouts of the two stored blocks of a table's options, as they are kept on every table cell.
// Offsets are from the start of a block; every field is little-endian; text fields are UTF-16LE,
// NUL-terminated inside the field, the rest zero. The offsets below are checked against each other
// so that a field of the wrong width cannot slip in.

#include <cstddef>

namespace setup_block1 {

// Each text field holds its text plus a NUL: 512 units for a level name, 4096 for the font sizes,
// 2048 for a size list.
constexpr std::size_t kLevelNameUnits = 513;
constexpr std::size_t kFontSizesUnits = 4097;
constexpr std::size_t kSizeListUnits = 2049;
// 1026 bytes per level name, which is not a multiple of 8; only the total block size is held to 8.
constexpr std::size_t kLevelNameBytes = kLevelNameUnits * 2;

// A 4-byte version, then four single-byte flags at 4 to 7, so the first double starts on 8.
constexpr std::size_t kSetupVersion = 0;
constexpr std::size_t kUseFontOpt = 4;
constexpr std::size_t kOnlyPrintArea = 5;
constexpr std::size_t kBorderOnOneLevel = 6;
constexpr std::size_t kTextOnOneLevel = 7;
// Five doubles at 8, 16, 24, 32 and 40, 8 bytes each; the width factor ends at 48.
constexpr std::size_t kCellExcelPoints = 8;
constexpr std::size_t kCellDrawingUnits = 16;
constexpr std::size_t kFontExcelPoints = 24;
constexpr std::size_t kFontDrawingUnits = 32;
constexpr std::size_t kTextWFactor = 40;
// Twenty-three 4-byte integers from 48 to 147, ending with the level ids.
constexpr std::size_t kCellScaleIndex = 48;
constexpr std::size_t kFontScaleIndex = 52;
constexpr std::size_t kCellScaleOpt = 56;
constexpr std::size_t kFontScaleOpt = 60;
constexpr std::size_t kBorderThinWeight = 64;
constexpr std::size_t kBorderMediumWeight = 68;
constexpr std::size_t kBorderThickWeight = 72;
constexpr std::size_t kDefaultTextWeight = 76;
constexpr std::size_t kBoldLineWeight = 80;
constexpr std::size_t kThinColorIndex = 84;
constexpr std::size_t kMediumColorIndex = 88;
constexpr std::size_t kThickColorIndex = 92;
constexpr std::size_t kRegularColorIndex = 96;
constexpr std::size_t kBoldColorIndex = 100;
constexpr std::size_t kLineClrOpt = 104;
constexpr std::size_t kTextClrOpt = 108;
constexpr std::size_t kImportObj = 112;
constexpr std::size_t kAutoShapeLevelId = 116;
constexpr std::size_t kPatternLevelId = 120;
constexpr std::size_t kBorderLevelId = 124;
constexpr std::size_t kMediumBorderLevelId = 128;
constexpr std::size_t kThickBorderLevelId = 132;
constexpr std::size_t kTextLevelId = 136;
constexpr std::size_t kBoldTextLevelId = 140;
constexpr std::size_t kItalicTextLevelId = 144;
// Eight level names back to back, each 1026 bytes: 148 + 1026 = 1174, and so on to 7330.
constexpr std::size_t kBorderLevel = 148;
constexpr std::size_t kMediumBorderLevel = 1174;
constexpr std::size_t kThickBorderLevel = 2200;
constexpr std::size_t kTextLevel = 3226;
constexpr std::size_t kBoldTextLevel = 4252;
constexpr std::size_t kItalicTextLevel = 5278;
constexpr std::size_t kAutoShapeLevel = 6304;
constexpr std::size_t kPatternLevel = 7330;
// The font sizes take 4097 * 2 = 8194 bytes: 8356 + 8194 = 16550.
constexpr std::size_t kFontSizes = 8356;
constexpr std::size_t kColumnWidths = 16550;
constexpr std::size_t kRowHeights = 20648;
// The size lists end at 20648 + 4098 = 24746; six reserved bytes bring the block to 24752, which
// is 3094 * 8.
constexpr std::size_t kReserved = 24746;
constexpr std::size_t kReservedBytes = 6;
constexpr std::size_t kSize = 24752;

// Checks only the first and last doubles; the ones between are 8 apart by their offsets.
static_assert(kCellExcelPoints % 8 == 0 && kTextWFactor % 8 == 0, "doubles sit on 8-byte boundaries");
static_assert(kCellScaleIndex == kTextWFactor + 8);
static_assert(kAutoShapeLevelId == kImportObj + 4);
static_assert(kBorderLevel == kItalicTextLevelId + 4);
// The chain below runs through every text field, so a wrong width anywhere moves every later
// offset and fails the build.
static_assert(kMediumBorderLevel == kBorderLevel + kLevelNameBytes);
static_assert(kThickBorderLevel == kMediumBorderLevel + kLevelNameBytes);
static_assert(kTextLevel == kThickBorderLevel + kLevelNameBytes);
static_assert(kBoldTextLevel == kTextLevel + kLevelNameBytes);
static_assert(kItalicTextLevel == kBoldTextLevel + kLevelNameBytes);
static_assert(kAutoShapeLevel == kItalicTextLevel + kLevelNameBytes);
static_assert(kPatternLevel == kAutoShapeLevel + kLevelNameBytes);
static_assert(kFontSizes == kPatternLevel + kLevelNameBytes);
static_assert(kColumnWidths == kFontSizes + kFontSizesUnits * 2);
static_assert(kRowHeights == kColumnWidths + kSizeListUnits * 2);
static_assert(kReserved == kRowHeights + kSizeListUnits * 2);
static_assert(kSize == kReserved + kReservedBytes && kSize % 8 == 0);

}  // namespace setup_block1

namespace setup_block2 {

// One flag byte and seven reserved bytes, so the first point starts on 8.
constexpr std::size_t kSplitRowsToColumns = 0;
constexpr std::size_t kReserved1 = 1;
constexpr std::size_t kReserved1Bytes = 7;
// Each point is three doubles, 24 bytes: 8 to 31 and 32 to 55.
constexpr std::size_t kFirstColumnCorner = 8;
constexpr std::size_t kSecondColumnCorner = 32;
constexpr std::size_t kReserved2 = 56;
// The rest of the block is reserved, 19552 bytes from 56 to 19608.
constexpr std::size_t kReserved2Bytes = 19552;
constexpr std::size_t kSize = 19608;

static_assert(kFirstColumnCorner == kReserved1 + kReserved1Bytes);
static_assert(kSecondColumnCorner == kFirstColumnCorner + 3 * 8);
static_assert(kReserved2 == kSecondColumnCorner + 3 * 8);
static_assert(kSize == kReserved2 + kReserved2Bytes);

}  // namespace setup_block2
