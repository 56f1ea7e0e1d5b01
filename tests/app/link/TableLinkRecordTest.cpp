/*
 * Checks the fixed-size link record. EncodeTableLinkRecord writes four texts as UTF-16LE fields of
 * 261 units each, and DecodeTableLinkRecord reads them back only from a buffer of exactly that
 * size.
 */
#include "../model/ByteVector.h"
#include "app/link/TableLinkRecord.h"

#include <gtest/gtest.h>

namespace {

using tessarine::test::PutUnits;

TEST(TableLinkRecordTest, FieldsSitAtTheirOffsetsInUtf16LeWithZerosToTheEnd) {
  // There are four fields of 522 bytes each. Bytes past each text stay zero, so every field ends
  // in a terminator and is zero-padded to its end.
  std::vector<BYTE> expected(2088, 0);
  PutUnits(expected, 0, u"C:\\Data\\Q\u00e9.xlsx");
  PutUnits(expected, 522, u"Sheet1");
  PutUnits(expected, 1044, u"$A$1:$C$4");
  PutUnits(expected, 1566, u"3/4/2024 10:05:00 AM");
  const TableLinkRecord record{L"C:\\Data\\Q\u00e9.xlsx", L"Sheet1", L"$A$1:$C$4", L"3/4/2024 10:05:00 AM"};
  const std::vector<BYTE> bytes = EncodeTableLinkRecord(record);
  EXPECT_EQ(bytes, expected);

  const auto read = DecodeTableLinkRecord(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->workbookPath, record.workbookPath);
  EXPECT_EQ(read->worksheet, record.worksheet);
  EXPECT_EQ(read->range, record.range);
  EXPECT_EQ(read->saveTime, record.saveTime);
}

// A field holds at most 260 units plus its terminator, so both the 300-unit path and the 261-unit
// save time are cut to 260 units.
TEST(TableLinkRecordTest, TextsLongerThan260UnitsAreCutAndKeepTheirTerminator) {
  const std::wstring longPath(300, L'p');
  const std::vector<BYTE> bytes = EncodeTableLinkRecord({longPath, L"", L"", std::wstring(261, L't')});
  EXPECT_EQ(bytes[518], 'p');  // unit 259, the last one kept
  EXPECT_EQ(bytes[520], 0);    // unit 260, the field's terminator
  EXPECT_EQ(bytes[521], 0);
  const auto read = DecodeTableLinkRecord(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->workbookPath, longPath.substr(0, 260));
  EXPECT_EQ(read->saveTime, std::wstring(260, L't'));
  EXPECT_EQ(read->worksheet, L"");
}

TEST(TableLinkRecordTest, BytesOfAnyOtherSizeAreNotARecord) {
  // Sizes just under, just over and twice 2088 are all refused.
  for (size_t size : {0, 2086, 2087, 2089, 4176})
    EXPECT_FALSE(DecodeTableLinkRecord(std::vector<BYTE>(size, 0)).has_value()) << size;
}

}  // namespace
