/*
 * Checks the fixed-offset byte helpers: little-endian numbers at any offset, std::out_of_range for
 * fields past the block, and UTF-16 text fields of a set number of units. It also checks the
 * Utf16Text conversions.
 */
#include "common/ByteLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/Utf16Text.h"

namespace {

using Bytes = std::vector<BYTE>;

TEST(ByteLayoutTest, NumbersAreLittleEndianAtTheirOffsets) {
  Bytes block(24, 0xEE);
  PutByte(block, 0, 0x7F);
  PutUInt16(block, 1, 0xBEEF);
  PutInt32(block, 3, -4142);
  PutUInt32(block, 7, 0x01020304);
  PutDouble(block, 11, -2.5);
  // Fields are packed at the unaligned offsets 0, 1, 3, 7 and 11. The double ends at byte 18, so
  // bytes 19 to 23 keep the 0xEE fill.
  const Bytes expected = {0x7F, 0xEF, 0xBE, 0xD2, 0xEF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(block, expected);
  EXPECT_EQ(GetByte(block, 0), 0x7F);
  EXPECT_EQ(GetUInt16(block, 1), 0xBEEF);
  EXPECT_EQ(GetInt32(block, 3), -4142);
  EXPECT_EQ(GetUInt32(block, 7), 0x01020304u);
  EXPECT_EQ(GetDouble(block, 11), -2.5);
}

TEST(ByteLayoutTest, FieldsOutsideTheBlockAreRefused) {
  Bytes block(8);
  EXPECT_THROW(PutInt32(block, 5, 1), std::out_of_range);
  EXPECT_THROW(PutDouble(block, 1, 1.0), std::out_of_range);
  EXPECT_THROW(GetUInt32(block, 6), std::out_of_range);
  // A 4-unit field at offset 2 needs bytes 2 to 9, which an 8-byte block does not have.
  EXPECT_THROW(PutUtf16Field(block, 2, 4, L"x"), std::out_of_range);
  // An offset of size_t(-1) must be refused rather than wrap around to the start.
  EXPECT_THROW(GetUtf16Field(block, static_cast<size_t>(-1), 1), std::out_of_range);
}

struct FieldCase {
  const wchar_t* name;
  std::wstring text;
  Bytes field;  // 4 units
  std::wstring readBack;
};

TEST(ByteLayoutTest, TextFieldsAreCutTerminatedAndZeroFilled) {
  const FieldCase cases[] = {
      {L"short", L"A\xE9", {0x41, 0, 0xE9, 0, 0, 0, 0, 0}, L"A\xE9"},
      {L"exactly fits", L"abc", {'a', 0, 'b', 0, 'c', 0, 0, 0}, L"abc"},
      {L"cut", L"abcdef", {'a', 0, 'b', 0, 'c', 0, 0, 0}, L"abc"},
      {L"pair fits", L"a\U0001F600", {'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}, L"a\U0001F600"},
      {L"pair not split", L"ab\U0001F600", {'a', 0, 'b', 0, 0, 0, 0, 0}, L"ab"},
      {L"empty", L"", {0, 0, 0, 0, 0, 0, 0, 0}, L""},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name);
    Bytes block(12, 0xAA);
    // A 4-unit field holds at most three units plus a terminator. A surrogate pair that would need
    // the last unit is dropped whole, and unused units are zero.
    PutUtf16Field(block, 2, 4, c.text);
    Bytes expected = {0xAA, 0xAA};
    expected.insert(expected.end(), c.field.begin(), c.field.end());
    expected.insert(expected.end(), {0xAA, 0xAA});
    // The 0xAA bytes on both sides show that nothing is written outside the field.
    EXPECT_EQ(block, expected);
    EXPECT_EQ(GetUtf16Field(block, 2, 4), c.readBack);
  }
}

TEST(ByteLayoutTest, FieldWithoutTerminatorReadsAllItsUnits) {
  const Bytes block = {'a', 0, 'b', 0, 'c', 0};
  EXPECT_EQ(GetUtf16Field(block, 0, 3), L"abc");
  // With no terminator, the read stops at the unit count.
  EXPECT_EQ(GetUtf16Field(block, 0, 2), L"ab");
}

TEST(Utf16TextTest, ConvertsBothWaysWithSurrogatePairs) {
  const std::wstring text = L"x\x20AC\U00010348";
  EXPECT_EQ(ToUtf16(text), (std::u16string{u'x', u'\x20AC', 0xD800, 0xDF48}));
  EXPECT_EQ(Utf16Length(text), 4u);
  EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
  // Passing true adds a terminating zero unit.
  EXPECT_EQ(ToUtf16LeBytes(L"A", true), (Bytes{0x41, 0, 0, 0}));
  EXPECT_EQ(FromUtf16LeBytes(ToUtf16LeBytes(text)), text);
  // A lone high surrogate is kept as a character of its own.
  EXPECT_EQ(FromUtf16(std::u16string{0xD800, u'a'}), (std::wstring{wchar_t(0xD800), L'a'}));
  // An odd last byte is not half a character.
  EXPECT_EQ(FromUtf16LeBytes(Bytes{'a', 0, 'b'}), L"a");
}

}  // namespace
