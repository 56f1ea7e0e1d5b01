#pragma once
// The link record stored on a table cell: four fixed UTF-16LE text fields of 261 units each,
// every text cut to 260 units and followed by zero units to the end of its field.

#include <windef.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace table_link_record {
inline constexpr size_t kFieldUnits = 261;
inline constexpr size_t kFieldBytes = kFieldUnits * 2;
inline constexpr size_t kWorkbookPathOffset = 0;
inline constexpr size_t kWorksheetOffset = kWorkbookPathOffset + kFieldBytes;
inline constexpr size_t kRangeOffset = kWorksheetOffset + kFieldBytes;
inline constexpr size_t kSaveTimeOffset = kRangeOffset + kFieldBytes;
inline constexpr size_t kSize = kSaveTimeOffset + kFieldBytes;
static_assert(kWorksheetOffset == 522 && kRangeOffset == 1044 && kSaveTimeOffset == 1566);
static_assert(kSize == 2088);
}  // namespace table_link_record

struct TableLinkRecord {
  std::wstring workbookPath;
  std::wstring worksheet;
  std::wstring range;
  std::wstring saveTime;
};

std::vector<BYTE> EncodeTableLinkRecord(const TableLinkRecord& record);
// Each field up to its first NUL; nothing for bytes of any size but the record's.
std::optional<TableLinkRecord> DecodeTableLinkRecord(std::span<const BYTE> bytes);
