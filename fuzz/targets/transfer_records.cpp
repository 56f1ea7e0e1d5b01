// The records the add-in sends (cells and drawing objects) and its text lines, as the session
// window decodes them; a decoded cell's run list is cut as the sender cuts it.
#include "FuzzSupport.h"
#include "common/TransferRecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const BYTE> bytes(data, size);
  CellTransferRecord cell;
  if (DecodeCellTransferRecord(bytes, cell)) CutCharRunList(cell.CharRuns, 255);
  ShapeTransferRecord shape;
  DecodeShapeTransferRecord(bytes, shape);
  DecodeTransferText(bytes);
  TransferRecordKindOfSize(size);
  return 0;
}
