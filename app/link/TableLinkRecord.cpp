#include "app/link/TableLinkRecord.h"

#include "common/ByteLayout.h"

using namespace table_link_record;

std::vector<BYTE> EncodeTableLinkRecord(const TableLinkRecord& record) {
  std::vector<BYTE> bytes(kSize, 0);
  PutUtf16Field(bytes, kWorkbookPathOffset, kFieldUnits, record.workbookPath);
  PutUtf16Field(bytes, kWorksheetOffset, kFieldUnits, record.worksheet);
  PutUtf16Field(bytes, kRangeOffset, kFieldUnits, record.range);
  PutUtf16Field(bytes, kSaveTimeOffset, kFieldUnits, record.saveTime);
  return bytes;
}

std::optional<TableLinkRecord> DecodeTableLinkRecord(std::span<const BYTE> bytes) {
  if (bytes.size() != kSize) return std::nullopt;
  TableLinkRecord record;
  record.workbookPath = GetUtf16Field(bytes, kWorkbookPathOffset, kFieldUnits);
  record.worksheet = GetUtf16Field(bytes, kWorksheetOffset, kFieldUnits);
  record.range = GetUtf16Field(bytes, kRangeOffset, kFieldUnits);
  record.saveTime = GetUtf16Field(bytes, kSaveTimeOffset, kFieldUnits);
  return record;
}
