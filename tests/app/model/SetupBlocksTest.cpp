/*
 * Checks that TessarineSetup writes its options into two fixed-size byte blocks and reads them
 * back. Each expected block is built by hand as a zeroed vector of the block's size, with values
 * placed at fixed offsets by PutBytes, PutLe, PutLeDouble and PutUnits. That vector is then
 * compared byte for byte with StoreBlock1 or StoreBlock2. Loading a block and storing it again
 * must give the same bytes, and a block of the wrong length must be refused with the setup left as
 * it was.
 */
#include "ByteVector.h"
#include "app/model/options/TessarineSetup.h"
#include "support/FreshSimHome.h"

#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tessarine::test::PutBytes;
using tessarine::test::PutLe;
using tessarine::test::PutLeDouble;
using tessarine::test::PutUnits;

// LoadBlock1 and LoadBlock2 accept only these exact lengths; one byte more or less is refused.
constexpr std::size_t kBlock1Size = 24752;
constexpr std::size_t kBlock2Size = 19608;

class SetupBlocks : public testing::Test {
 protected:
  void SetUp() override { Bentley::MstnPlatform::ISessionMgr::ResetSession(); }
};

// The bytes a default-constructed setup stores. Every byte not written here must be zero,
// including all the text fields from offset 148 on.
std::vector<std::uint8_t> DefaultBlock1() {
  std::vector<std::uint8_t> b(kBlock1Size, 0);
  PutBytes(b, 0, {0x03, 0x00, 0x00, 0x00});  // SetupVersion 3
  PutBytes(b, 4, {0x01, 0x00, 0x01, 0x01});  // UseFontOpt, OnlyPrintArea, BorderOnOneLevel, TextOnOneLevel
  for (std::size_t offset : {8u, 16u, 24u, 32u}) PutBytes(b, offset, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // 1.0
  PutBytes(b, 40, {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xEC, 0x3F});                                   // 0.9
  PutBytes(b, 48,
           {0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0});  // CellScaleIndex, FontScaleIndex, CellScaleOpt
  PutBytes(b, 68, {0x02, 0, 0, 0, 0x04, 0, 0, 0});          // medium and thick weights
  PutBytes(b, 76, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // text weights by level
  PutBytes(b, 104, {0x01, 0, 0, 0, 0x01, 0, 0, 0, 0xFF, 0, 0, 0});    // LineClrOpt, TextClrOpt, ImportObj
  return b;
}

// 512 UTF-16 units cycling through A to Z, so unit i is 'A' + i % 26; the last one, i = 511, is
// 'A' + 17, which is 'R'.
std::u16string LevelName512() {
  std::u16string name;
  for (int i = 0; i < 512; ++i) name.push_back(static_cast<char16_t>(u'A' + i % 26));
  return name;
}

// Every field of block 1 set to a value of its own, and the expected bytes for it.
struct FullBlock1 {
  TessarineSetup setup;
  // Starts all zero, so any field the constructor does not place must store as zero.
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kBlock1Size, 0);

  FullBlock1() {
    TessarineSetup& s = setup;
    s.SetupVersion = 7;
    s.UseFontOpt = 0;
    s.OnlyPrintArea = 1;
    s.BorderOnOneLevel = 0;
    s.TextOnOneLevel = 2;
    s.CellExcelPoints = 12.5;
    s.CellDrawingUnits = 0.25;
    s.FontExcelPoints = 1234567.0;
    s.FontDrawingUnits = -3.75;
    s.TextWFactor = 0.8;
    s.CellScaleIndex = 5;
    s.FontScaleIndex = 6;
    s.CellScaleOpt = 0;
    s.FontScaleOpt = 2;
    s.BorderThinWeight = 1;
    s.BorderMediumWeight = 3;
    s.BorderThickWeight = 31;
    s.DefaultTextWeight = 2;
    s.BoldLineWeight = -2;
    s.ThinColorIndex = 10;
    s.MediumColorIndex = 11;
    s.ThickColorIndex = 12;
    s.RegularColorIndex = 254;
    s.BoldColorIndex = 255;
    s.LineClrOpt = 2;
    s.TextClrOpt = 0;
    s.ImportObj = 0x7F;
    s.AutoShapeLevelId = 0x01020304;
    s.PatternLevelId = 65;
    s.BorderLevelId = 66;
    s.MediumBorderLevelId = 67;
    s.ThickBorderLevelId = 68;
    s.TextLevelId = 69;
    s.BoldTextLevelId = 70;
    s.ItalicTextLevelId = 0xFFFFFFFF;
    s.BorderLevel = std::wstring(512, L'x');
    s.MediumBorderLevel = L"Medium";
    s.ThickBorderLevel = L"Thick \u00C9";
    s.TextLevel = L"Text";
    s.BoldTextLevel = L"Bold";
    s.ItalicTextLevel = L"Italic";
    s.AutoShapeLevel = L"Shapes \U0001F600";
    s.PatternLevel = L"Pattern";
    s.FontSizes = L"10:2.5;12:3";
    s.ColumnWidths = L"1:20;2:30";
    s.RowHeights = L"1:5";
    s.Block1Reserved = {1, 2, 3, 4, 5, 6};

    auto& b = bytes;
    PutLe(b, 0, 7, 4);
    // The four one-byte flags, UseFontOpt through TextOnOneLevel, sit at offsets 4 to 7.
    PutBytes(b, 4, {0, 1, 0, 2});
    PutLeDouble(b, 8, 12.5);
    PutLeDouble(b, 16, 0.25);
    PutLeDouble(b, 24, 1234567.0);
    PutLeDouble(b, 32, -3.75);
    PutLeDouble(b, 40, 0.8);
    // Seventeen 4-byte fields from CellScaleIndex to ImportObj, in the order they are assigned
    // above, from offset 48 up to 116. BoldLineWeight -2 is stored as its two's complement
    // 0xFFFFFFFE.
    const std::uint32_t ints[] = {5, 6, 0, 2, 1, 3, 31, 2, 0xFFFFFFFE, 10, 11, 12, 254, 255, 2, 0, 0x7F};
    for (std::size_t i = 0; i < std::size(ints); ++i) PutLe(b, 48 + 4 * i, ints[i], 4);
    // AutoShapeLevelId 0x01020304 is written byte by byte to show the little-endian order.
    PutBytes(b, 116, {0x04, 0x03, 0x02, 0x01});
    const std::uint32_t ids[] = {65, 66, 67, 68, 69, 70, 0xFFFFFFFF};
    // Seven 4-byte level ids from 120 to 147, ending where the first text field starts.
    for (std::size_t i = 0; i < std::size(ids); ++i) PutLe(b, 120 + 4 * i, ids[i], 4);
    // Each level name field is 1026 bytes, or 513 UTF-16 units: 512 characters and a terminator.
    // The fields therefore start 1026 apart (148, 1174, 2200, ...), and a 512-character name fills
    // all but the terminator.
    PutUnits(b, 148, std::u16string(512, u'x'));
    PutUnits(b, 1174, u"Medium");
    PutUnits(b, 2200, u"Thick \u00C9");
    PutUnits(b, 3226, u"Text");
    PutUnits(b, 4252, u"Bold");
    PutUnits(b, 5278, u"Italic");
    // The non-BMP character takes two units, as a surrogate pair.
    PutUnits(b, 6304, u"Shapes \xD83D\xDE00");
    PutUnits(b, 7330, u"Pattern");
    // FontSizes runs from 8356 to 16550, which is 4097 units. ColumnWidths and RowHeights are 2049
    // units each, and the six reserved bytes end the block at 24752.
    PutUnits(b, 8356, u"10:2.5;12:3");
    PutUnits(b, 16550, u"1:20;2:30");
    PutUnits(b, 20648, u"1:5");
    PutBytes(b, 24746, {1, 2, 3, 4, 5, 6});
  }
};

TEST_F(SetupBlocks, DefaultBlock1HoldsOnlyTheListedDefaults) {
  const TessarineSetup setup;
  EXPECT_EQ(setup.StoreBlock1(), DefaultBlock1());
}

TEST_F(SetupBlocks, DefaultBlock2IsAllZero) {
  const TessarineSetup setup;
  EXPECT_EQ(setup.StoreBlock2(), std::vector<std::uint8_t>(kBlock2Size, 0));
}

TEST_F(SetupBlocks, Block1WithEveryFieldSetMatchesTheLayout) {
  const FullBlock1 full;
  EXPECT_EQ(full.setup.StoreBlock1(), full.bytes);
}

// Checks the values that a wrong width, sign or encoding would spoil: the all-ones id, a negative
// weight, a non-BMP name, an accented name and a full-length name. Storing again must reproduce
// every byte, reserved ones included.
TEST_F(SetupBlocks, Block1ReadBackGivesEveryFieldAndTheSameBytes) {
  const FullBlock1 full;
  TessarineSetup read;
  ASSERT_TRUE(read.LoadBlock1(full.bytes));
  EXPECT_EQ(read.ItalicTextLevelId, 0xFFFFFFFFu);
  EXPECT_EQ(read.BoldLineWeight, -2);
  EXPECT_EQ(read.FontExcelPoints, 1234567.0);
  EXPECT_EQ(read.AutoShapeLevel, L"Shapes \U0001F600");
  EXPECT_EQ(read.ThickBorderLevel, L"Thick \u00C9");
  EXPECT_EQ(read.BorderLevel, std::wstring(512, L'x'));
  EXPECT_EQ(read.StoreBlock1(), full.bytes);
}

TEST_F(SetupBlocks, LevelNameOf512CharactersKeepsItsTerminatorAndLongerNamesAreCut) {
  TessarineSetup setup;
  const std::u16string name = LevelName512();
  setup.TextLevel.assign(name.begin(), name.end());
  auto bytes = setup.StoreBlock1();
  // The last character sits at byte 3226 + 1022, and the terminator unit at 3226 + 1024 stays
  // zero.
  EXPECT_EQ(bytes[3226 + 511 * 2], 'A' + 511 % 26);
  EXPECT_EQ(bytes[3226 + 512 * 2], 0);
  EXPECT_EQ(bytes[3226 + 512 * 2 + 1], 0);

  // Text past 512 characters is cut on store, so the bytes do not change and reading back gives
  // the 512-character name.
  setup.TextLevel += L"overflow";
  EXPECT_EQ(setup.StoreBlock1(), bytes);
  TessarineSetup read;
  ASSERT_TRUE(read.LoadBlock1(bytes));
  EXPECT_EQ(read.TextLevel, std::wstring(name.begin(), name.end()));
}

TEST_F(SetupBlocks, Block2WithEveryFieldSetMatchesTheLayoutAndRoundTrips) {
  TessarineSetup setup;
  setup.SplitRowsToColumns = 1;
  setup.Block2Reserved1 = {9, 8, 7, 6, 5, 4, 3};
  setup.FirstColumnCorner = Bentley::DPoint3d::From(1.5, -2.0, 3.0);
  setup.SecondColumnCorner = Bentley::DPoint3d::From(1e6, 0.125, -0.0);
  setup.Block2Reserved2.back() = 0xAB;

  std::vector<std::uint8_t> expected(kBlock2Size, 0);
  // Byte 0 is SplitRowsToColumns and bytes 1 to 7 are Block2Reserved1; the two corners follow as
  // six doubles from 8 to 55.
  PutBytes(expected, 0, {1, 9, 8, 7, 6, 5, 4, 3});
  PutLeDouble(expected, 8, 1.5);
  PutLeDouble(expected, 16, -2.0);
  PutLeDouble(expected, 24, 3.0);
  PutLeDouble(expected, 32, 1e6);
  PutLeDouble(expected, 40, 0.125);
  // -0.0 differs from 0.0 only in its sign bit, so the top byte is 0x80 and the rest are zero.
  PutBytes(expected, 48, {0, 0, 0, 0, 0, 0, 0, 0x80});
  // The last byte of Block2Reserved2 is the last byte of the block.
  expected.back() = 0xAB;
  EXPECT_EQ(setup.StoreBlock2(), expected);

  TessarineSetup read;
  ASSERT_TRUE(read.LoadBlock2(expected));
  EXPECT_EQ(read.SecondColumnCorner, setup.SecondColumnCorner);
  EXPECT_EQ(read.StoreBlock2(), expected);
}

TEST_F(SetupBlocks, BlocksOfAnyOtherSizeAreRefusedAndChangeNothing) {
  const FullBlock1 full;
  // Zero, one byte short, one byte over, and the size of block 2 are each refused, and the setup
  // still stores exactly its defaults afterwards.
  for (std::size_t size : {std::size_t{0}, kBlock1Size - 1, kBlock1Size + 1, kBlock2Size}) {
    TessarineSetup setup;
    std::vector<std::uint8_t> bytes = full.bytes;
    bytes.resize(size);
    EXPECT_FALSE(setup.LoadBlock1(bytes)) << size;
    EXPECT_EQ(setup.StoreBlock1(), DefaultBlock1()) << size;
  }
  TessarineSetup setup;
  // Block 2 eight bytes short is refused too, and block 2 stays all zero.
  EXPECT_FALSE(setup.LoadBlock2(std::vector<std::uint8_t>(kBlock2Size - 8, 1)));
  EXPECT_EQ(setup.StoreBlock2(), std::vector<std::uint8_t>(kBlock2Size, 0));
}

TEST_F(SetupBlocks, TextFieldWithoutTerminatorReadsItsWholeWidth) {
  std::vector<std::uint8_t> bytes = DefaultBlock1();
  // 513 units of 'z' fill the field exactly, from 148 up to the start of the next field at 1174,
  // leaving no terminator; the read takes all 513.
  PutUnits(bytes, 148, std::u16string(513, u'z'));
  TessarineSetup setup;
  ASSERT_TRUE(setup.LoadBlock1(bytes));
  EXPECT_EQ(setup.BorderLevel, std::wstring(513, L'z'));
  // Stored again, it is cut to the field and terminated.
  const auto stored = setup.StoreBlock1();
  EXPECT_EQ(stored[148 + 512 * 2], 0);
}

}  // namespace
