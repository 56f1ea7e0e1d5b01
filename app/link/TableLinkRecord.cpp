/*
 * Converts a TableLinkRecord to and from its fixed byte form through one shared table of four text
 * fields, so encoding and decoding always use the same offsets and field width.
 */
#include "app/link/TableLinkRecord.h"

#include "common/ByteFields.h"

using namespace table_link_record;

namespace {

constexpr ByteField<TableLinkRecord> kFields[] = {
    TextFieldAt<&TableLinkRecord::workbookPath, kFieldUnits>(kWorkbookPathOffset),
    TextFieldAt<&TableLinkRecord::worksheet, kFieldUnits>(kWorksheetOffset),
    TextFieldAt<&TableLinkRecord::range, kFieldUnits>(kRangeOffset),
    TextFieldAt<&TableLinkRecord::saveTime, kFieldUnits>(kSaveTimeOffset),
};

}  // namespace

std::vector<BYTE> EncodeTableLinkRecord(const TableLinkRecord& record) {
  // The buffer starts zero-filled, so the units after each text stay zero.
  std::vector<BYTE> bytes(kSize, 0);
  PutFields(std::span<BYTE>(bytes), kFields, record);
  return bytes;
}

std::optional<TableLinkRecord> DecodeTableLinkRecord(std::span<const BYTE> bytes) {
  if (bytes.size() != kSize) return std::nullopt;
  TableLinkRecord record;
  GetFields(bytes, kFields, record);
  return record;
}
