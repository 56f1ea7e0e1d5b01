/*
 * Pins the mapping between the seven import flags of CTableOptions and the bits of a DWORD mask.
 * BuildImportMask packs the flags into a mask, and SplitImportMask unpacks a mask into the flags.
 * kFlagsInBitOrder fixes which flag owns which bit, from 0x01 for ImportBorder up to 0x40 for
 * ImportChart.
 */
#include "addin/options/ImportObjectMask.h"

#include "addin/options/CTableOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using O = CTableOptions;

// The flags in bit order: 0x01 first.
const std::array<std::int32_t O::*, 7> kFlagsInBitOrder = {
    &O::ImportBorder,    &O::ImportText,    &O::ImportPattern, &O::ImportShading,
    &O::ImportAutoShape, &O::ImportPicture, &O::ImportChart,
};

TEST(ImportObjectMask, EachFlagHasItsOwnBit) {
  for (size_t i = 0; i < kFlagsInBitOrder.size(); ++i) {
    CTableOptions options;
    options.*kFlagsInBitOrder[i] = 1;
    // Setting only flag i must give exactly bit i. For example, ImportShading at index 3 gives
    // 0x08.
    EXPECT_EQ(BuildImportMask(options), DWORD{1} << i) << "flag " << i;
  }
}

TEST(ImportObjectMask, SplitsAndBuildsBack) {
  struct Case {
    DWORD read;
    DWORD written;
  };
  // Bits above the seventh are dropped. 255 splits into seven set flags and builds back as 127,
  // 0x80 builds back as 0, and the high bytes of 0xFFFFFF15 leave only 0x15.
  const Case cases[] = {
      {0, 0}, {255, 127}, {127, 127}, {0x80, 0}, {0xFFFFFF00u | 0x15, 0x15}, {0x2A, 0x2A}, {0x70, 0x70},
  };
  for (const auto& c : cases) {
    CTableOptions options;
    SplitImportMask(c.read, options);
    for (size_t i = 0; i < kFlagsInBitOrder.size(); ++i)
      EXPECT_EQ(options.*kFlagsInBitOrder[i], (c.read >> i) & 1) << "mask " << c.read << " flag " << i;
    EXPECT_EQ(BuildImportMask(options), c.written) << "mask " << c.read;
  }
}

TEST(ImportObjectMask, AnyNonZeroFlagCountsAsSet) {
  CTableOptions options;
  // Flag values other than 1, such as 2 or -1, still count as set and give their bit.
  options.ImportText = 2;
  options.ImportChart = -1;
  EXPECT_EQ(BuildImportMask(options), kImportText | kImportChart);
}

}  // namespace
