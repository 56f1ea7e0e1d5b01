#pragma once
// The bytes of the transfer records, written and read field by field at their offsets
// (little-endian numbers, UTF-16LE text in fixed NUL-terminated fields, every other byte zero),
// and of the 8-bit text line.

#include <windef.h>

#include <span>
#include <string>
#include <vector>

#include "common/TransferRecords.h"

enum class TransferRecordKind { kNone, kCell, kShape };

// Which record a WM_COPYDATA block of this size holds; kNone for any other size.
TransferRecordKind TransferRecordKindOfSize(size_t size);

// Exactly kCellTransferRecordSize bytes. Texts longer than their field are cut; the run list is
// cut after the last whole run that fits.
std::vector<BYTE> EncodeCellTransferRecord(const CellTransferRecord& record);
// Exactly kShapeTransferRecordSize bytes; texts longer than their field are cut.
std::vector<BYTE> EncodeShapeTransferRecord(const ShapeTransferRecord& record);

// False, leaving the record untouched, unless the block has exactly the record's size. The
// RecordSize field is written for the receiver's sake but never read: the block's size already
// says which record it is, and it bounds every field read.
bool DecodeCellTransferRecord(std::span<const BYTE> bytes, CellTransferRecord& record);
bool DecodeShapeTransferRecord(std::span<const BYTE> bytes, ShapeTransferRecord& record);

// The longest leading part of a run list that fits in maxUnits UTF-16 units and ends after a
// whole run (never on a separator); empty when not even the first run fits.
std::wstring CutCharRunList(const std::wstring& runs, size_t maxUnits);

// The text of a received line (ANSI code page), up to its first NUL or its end.
std::wstring DecodeTransferText(std::span<const BYTE> bytes);
