/*
 * Walks one range area row by row and builds a fresh transfer record for every cell. Each visible
 * cell gets its text, value type, geometry, alignment, formats, comment and conditional formats.
 * Every record is sent through the signal window, hidden cells included. Before each Excel call, a
 * step code is stored through the state so that a caught error names the call. A hidden top-left
 * cell of a merge area hands its text to the next visible cell of its row.
 */
#include "addin/export/CellReader.h"

#include <CBorders.h>
#include <CComment.h>
#include <CFont0.h>
#include <CInterior.h>
#include <ExcelConstants.h>

#include <algorithm>
#include <array>

#include "addin/export/CellFormatReaders.h"
#include "addin/export/ConditionalFormats.h"
#include "addin/export/VariantValues.h"
#include "common/NoCase.h"
#include "common/TransferRecordCodec.h"
#include "common/Utf16Text.h"

namespace {

// Item is 1-based relative to the area. A result that is not a non-null dispatch raises an OLE
// exception, which ends the area.
CRange CellOf(CRange& area, long row, long column) {
  VARIANT rowIndex = LongArgument(row), columnIndex = LongArgument(column);
  VARIANT item = area.get_Item(rowIndex, columnIndex);
  if (item.vt != VT_DISPATCH || item.pdispVal == nullptr) {
    VariantClear(&item);
    AfxThrowOleException(DISP_E_TYPEMISMATCH);
  }
  return CRange(item.pdispVal);  // takes the variant's reference
}

// Both absolute flags in A1 style give addresses such as "$A$1", or "$A$1:$B$2" for a merge area,
// which the merge-head test relies on.
std::wstring AbsoluteAddress(CRange& range) {
  VARIANT absolute = LongArgument(1), external = MissingArgument(), relativeTo = MissingArgument();
  return range.get_Address(absolute, absolute, xlA1, external, relativeTo);
}

// Numbers of every width, currency and dates: the types Excel aligns right under the general
// alignment. A currency-formatted value arrives as currency and is right-aligned like its plain
// neighbours in the same column.
bool IsNumberOrDate(VARTYPE type) {
  static constexpr std::array<VARTYPE, 15> kTypes{VT_I2,   VT_I4,      VT_R4,  VT_R8,  VT_CY,
                                                  VT_DATE, VT_DECIMAL, VT_I1,  VT_UI1, VT_UI2,
                                                  VT_UI4,  VT_I8,      VT_UI8, VT_INT, VT_UINT};
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// Only a general-aligned cell with text changes: upward orientation reads as right, downward as
// left, and a number, currency or date value as right. For example, general alignment with text
// "12" and value type VT_R8 gives xlHAlignRight.
long ShownAlignment(long alignment, const std::wstring& text, long orientation, VARTYPE valueType) {
  if (text.empty() || alignment != xlHAlignGeneral) return alignment;
  if (orientation == xlUpward) return xlHAlignRight;
  if (orientation == xlDownward) return xlHAlignLeft;
  return IsNumberOrDate(valueType) ? xlHAlignRight : alignment;
}

void SetStep(const RangeAreaState& state, int code) {
  if (state.stepCode != nullptr) *state.stepCode = code;
}

std::wstring CommentText(CComment& comment) {
  if (comment.m_lpDispatch == nullptr) return {};
  VARIANT text = MissingArgument(), start = MissingArgument(), overwrite = MissingArgument();
  // A long comment is cut to its field rather than lost.
  return CutToUtf16Units(comment.Text(text, start, overwrite), kMaxCommentText);
}

// The head of a merge area that sits in a hidden column leaves its text to the next visible cell
// of the same row inside the area.
struct PendingMerge {
  std::wstring address;
  std::wstring text;
};

void Send(CSignalDialog& signal, const CellTransferRecord& record, const RangeAreaState& state) {
  SetStep(state, 3404);
  if (state.stepProgress) state.stepProgress();
  SetStep(state, 3407);
  const std::vector<BYTE> bytes = EncodeCellTransferRecord(record);
  signal.SendData(bytes.data(), static_cast<int>(bytes.size()));
}

void ReadAddresses(CRange& cell, CRange& mergeArea, CellTransferRecord& record, const RangeAreaState& state) {
  SetStep(state, 3278);
  record.MergeAreaAddress = AbsoluteAddress(mergeArea);
  SetStep(state, 3283);
  record.CellAddress = AbsoluteAddress(cell);
  SetStep(state, 3288);
}

void ReadCell(CRange& cell, CRange& mergeArea, CellTransferRecord& record, PendingMerge& pending,
              const RangeAreaState& state, AreaExcelObjects& excel) {
  SetStep(state, 3305);
  CInterior interior(cell.get_Interior());
  CFont0 font(cell.get_Font());
  CComment comment(cell.get_Comment());
  CBorders borders(cell.get_Borders());
  SetStep(state, 3311);
  const std::wstring shownText = TakeText(cell.get_Text());
  // A long text is cut to its field rather than lost: the drawing shows its start.
  record.Text = CutToUtf16Units(shownText, kMaxCellText);
  // The callback fires only when the cut dropped characters, using the address ReadAddresses
  // already stored.
  if (record.Text.size() < shownText.size() && state.textCut) state.textCut(record.CellAddress);
  // Carried text lands only in a cell with no text of its own in the same merge area, compared
  // without regard to case, and is prefixed with kMergeCarriedTextMark.
  if (!pending.address.empty() && !pending.text.empty() &&
      EqualsNoCase(pending.address, record.MergeAreaAddress) && record.Text.empty()) {
    record.Text = kMergeCarriedTextMark + pending.text;
  }
  // Pending text is cleared at the first visible cell either way, so only the very next visible
  // cell of the row can take it.
  pending = {};

  SetStep(state, 3330);
  VARIANT missing = MissingArgument();
  // The value is read only for its type, which settles general alignment.
  const VARTYPE valueType = TakeType(cell.get_Value(missing));
  SetStep(state, 3340);
  record.Orientation = TakeLong(cell.get_Orientation()).value_or(0);
  record.IndentLevel = TakeLong(cell.get_IndentLevel()).value_or(0);
  record.WrapText = TakeLong(cell.get_WrapText()).value_or(0) != 0 ? 1 : 0;
  // Positions are relative to the area's origin: a cell Left of 150 in an area whose left is 100
  // gives 50.
  record.Left = TakeDouble(cell.get_Left()).value_or(0) - state.left;
  record.Top = TakeDouble(cell.get_Top()).value_or(0) - state.top;
  SetStep(state, 3350);
  const long alignment = TakeLong(cell.get_HorizontalAlignment()).value_or(xlHAlignGeneral);
  if (!shownText.empty() && alignment == xlHAlignGeneral) SetStep(state, 3353);
  // The cell's own displayed text decides, not a merge head's text carried into the record.
  record.HorizontalAlignment = ShownAlignment(alignment, shownText, record.Orientation, valueType);
  record.VerticalAlignment = TakeLong(cell.get_VerticalAlignment()).value_or(0);
  SetStep(state, 3370);
  record.MergeWidth = TakeDouble(mergeArea.get_Width()).value_or(0);
  record.MergeHeight = TakeDouble(mergeArea.get_Height()).value_or(0);

  SetStep(state, 3374);
  ReadCellInterior(record, interior, excel.workbook, state.excelVersion);
  SetStep(state, 3379);
  ReadCellBorders(record, borders, false, state.printGridlines);
  SetStep(state, 3384);
  record.CommentText = CommentText(comment);
  SetStep(state, 3395);
  ReadCellFont(record, font, cell, true);
  // Conditional formats are applied after the cell's own fill, borders and font are already in the
  // record.
  ApplyConditionalFormats(record, cell, excel, state.excelVersion);
}

}  // namespace

void ReadRangeCells(CRange& area, const RangeAreaState& state, AreaExcelObjects& excel,
                    CSignalDialog& signal) {
  for (long row = 1; row <= state.rows; ++row) {
    // Pending text lives for one row, so a merge head's text never carries into the next row.
    PendingMerge pending;
    for (long column = 1; column <= state.columns; ++column) {
      // Each record starts empty except for the range and sheet name, so no field carries over
      // from the previous cell.
      CellTransferRecord record;
      record.RangeAddress = state.rangeText;
      record.SheetName = state.sheetName;
      CRange cell = CellOf(area, row, column);
      record.Width = TakeDouble(cell.get_Width()).value_or(0);
      record.Height = TakeDouble(cell.get_Height()).value_or(0);
      CRange mergeArea(cell.get_MergeArea());
      ReadAddresses(cell, mergeArea, record, state);
      // A zero width (hidden column) or zero height (hidden row) marks the cell hidden. Its record
      // is sent with only size and addresses.
      const bool hidden = record.Width < 1e-6 || record.Height < 1e-6;
      if (hidden) {
        // Only a merge area's top-left cell has an address followed by a colon at the start of the
        // merge address: "$A$1:$B$2" starts with "$A$1:", while an unmerged "$C$3" has no colon.
        const bool mergeHead = record.MergeAreaAddress.starts_with(record.CellAddress + L":");
        if (mergeHead) pending = {record.MergeAreaAddress, TakeText(cell.get_Text())};
      } else {
        ReadCell(cell, mergeArea, record, pending, state, excel);
      }
      Send(signal, record, state);
    }
  }
}
