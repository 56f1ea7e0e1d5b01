/*
 * Copies an Excel cell's font, fill and borders into its transfer record through the COM wrapper
 * classes. Each public reader runs its reads inside Swallowing, so a failed property ends only
 * that reader. A font property that gives no readable value is marked mixed. Mixed properties are
 * then fetched character by character by ReadCharacterRuns, which writes the first character's
 * values back into the record and encodes runs of equal format into CharRuns. Where Excel gives
 * only a colour index, the RGB value is looked up in the workbook palette.
 */
#include "addin/export/CellFormatReaders.h"

#include <CBorder.h>
#include <CCharacters.h>
#include <ExcelConstants.h>

#include <optional>

#include "addin/export/CCharFont.h"
#include "addin/export/VariantValues.h"
#include "common/TransferRecords.h"

namespace {

// Excel reports a true Superscript as -1 (VARIANT_TRUE), so only that value counts as superscript,
// while Subscript takes any nonzero value as on.
constexpr long kSuperscriptOn = -1;

// The Borders items of a cell's four edges; a format condition's borders answer to other items.
struct EdgeItems {
  long top, bottom, left, right;
};
constexpr EdgeItems kCellEdges{xlEdgeTop, xlEdgeBottom, xlEdgeLeft, xlEdgeRight};
constexpr EdgeItems kConditionEdges{xlTop, xlBottom, xlLeft, xlRight};

// Runs an Excel read whose failure must not stop the cell: the error ends the read only.
template <typename Read>
void Swallowing(Read read) {
  try {
    read();
  } catch (CException* e) {
    e->Delete();
  }
}

std::uint8_t Flag(long value) {
  return value != 0 ? 1 : 0;
}
// Rounds half up by adding 0.5 and truncating: 10.5 points gives 11, 10.4 gives 10.
std::int32_t RoundedSize(double size) {
  return static_cast<std::int32_t>(size + 0.5);
}

// Characters takes a 1-based start and a length of one, so this is the font of the single
// character at index.
CFont0 CharacterFont(CRange& cell, long index) {
  VARIANT start = LongArgument(index), length = LongArgument(1);
  CCharacters characters(cell.get_Characters(start, length));
  return CFont0(characters.get_Font());
}

// With the length left missing, the span runs from the first character to the end, so Count is the
// number of characters in the cell's text.
long CharacterCount(CRange& cell) {
  VARIANT start = LongArgument(1), length = MissingArgument();
  CCharacters characters(cell.get_Characters(start, length));
  return characters.get_Count();
}

// Which cell-level properties Excel reported as differing between the characters.
struct MixedFont {
  bool bold = false, italic = false, underline = false, superscript = false, subscript = false, name = false,
       size = false;
  bool Any() const { return bold || italic || underline || superscript || subscript || name || size; }
};

// A property marked mixed is read from this character's own font; the others come from the
// cell-level value already in the record. Underline becomes a 0/1 flag and size is rounded. Script
// is 2 for superscript and 1 for subscript, with superscript winning when both are set. Unreadable
// values fall back to none, zero or false.
CCharFont RunOfCharacter(CFont0& font, const CellTransferRecord& record, const MixedFont& mixed) {
  CCharFont run;
  run.m_face = mixed.name ? TakeText(font.get_Name()) : record.FontName;
  run.m_bold = mixed.bold ? Flag(TakeLong(font.get_Bold()).value_or(0)) : record.Bold;
  run.m_italic = mixed.italic ? Flag(TakeLong(font.get_Italic()).value_or(0)) : record.Italic;
  const long underline =
      mixed.underline ? TakeLong(font.get_Underline()).value_or(xlUnderlineStyleNone) : record.Underline;
  run.m_underline = underline != xlUnderlineStyleNone ? 1 : 0;
  run.m_size =
      mixed.size ? RoundedSize(TakeDouble(font.get_Size()).value_or(0)) : RoundedSize(record.FontSize);
  const bool superscript = mixed.superscript ? TakeLong(font.get_Superscript()).value_or(0) == kSuperscriptOn
                                             : record.Superscript != 0;
  const bool subscript =
      mixed.subscript ? TakeLong(font.get_Subscript()).value_or(0) != 0 : record.Subscript != 0;
  run.m_script = superscript ? 2 : subscript ? 1 : 0;
  return run;
}

// Each character's run is compared with the current one; a change appends the current key and a
// colon. The last key is appended after the loop, so formats A, A, B give the A key and the B key
// joined by one colon.
void ReadCharacterRuns(CellTransferRecord& record, CRange& cell, const MixedFont& mixed) {
  const long count = CharacterCount(cell);
  CCharFont current;
  std::wstring runs;
  for (long k = 1; k <= count; ++k) {
    CFont0 font = CharacterFont(cell, k);
    CCharFont run = RunOfCharacter(font, record, mixed);
    // The first character settles the record's mixed fields, so the record carries that
    // character's name, bold, italic, rounded size and underline style; script is not written
    // back.
    if (k == 1) {
      current.CopyFormat(run);
      if (mixed.name) record.FontName = run.m_face;
      if (mixed.bold) record.Bold = run.m_bold;
      if (mixed.italic) record.Italic = run.m_italic;
      if (mixed.size) record.FontSize = run.m_size;
      if (mixed.underline) record.Underline = TakeLong(font.get_Underline()).value_or(xlUnderlineStyleNone);
    } else if (!run.IsSameFormat(current)) {
      runs += current.GetKey() + L":";
      current.CopyFormat(run);
    }
    ++current.m_end;
  }
  // With no characters, CharRuns ends empty, replacing whatever the record held.
  if (count > 0) runs += current.GetKey();
  record.CharRuns = std::move(runs);
}

std::int32_t PaletteColor(CWorkbook& workbook, long index) {
  VARIANT argument = LongArgument(index);
  return static_cast<std::int32_t>(TakeLong(workbook.get_Colors(argument)).value_or(0));
}

// An edge whose Border object or LineStyle cannot be read is left untouched, FromCondition
// included. With a line, weight and colour are each copied only if readable. Without a line and
// with gridlines set, the edge becomes a continuous thin line of colour 0.
void ReadEdge(BorderEdge& edge, CBorders& borders, long index, bool fromCondition, bool gridlines) {
  CBorder border(borders.get_Item(index));
  if (border.m_lpDispatch == nullptr) return;
  const std::optional<long> lineStyle = TakeLong(border.get_LineStyle());
  if (!lineStyle) return;
  edge.LineStyle = *lineStyle;
  if (*lineStyle != xlLineStyleNone) {
    if (auto weight = TakeLong(border.get_Weight())) edge.Weight = *weight;
    if (auto color = TakeLong(border.get_Color())) edge.Color = *color;
  } else if (gridlines) {
    edge.LineStyle = xlContinuous;
    edge.Weight = xlThin;
    edge.Color = 0;
  }
  edge.FromCondition = fromCondition ? 1 : 0;
}

void ReadDiagonal(DiagonalEdge& edge, CBorders& borders, long index) {
  CBorder border(borders.get_Item(index));
  if (border.m_lpDispatch == nullptr) return;
  if (auto lineStyle = TakeLong(border.get_LineStyle())) edge.LineStyle = *lineStyle;
  if (auto weight = TakeLong(border.get_Weight())) edge.Weight = *weight;
  if (auto color = TakeLong(border.get_Color())) edge.Color = *color;
}

}  // namespace

void ReadCellFont(CellTransferRecord& record, CFont0& font, CRange& cell, bool withCharacters) {
  Swallowing([&] {
    MixedFont mixed;
    // A property with no readable value is marked mixed; these marks only take effect once
    // withCharacters lets the reader get past the early return.
    if (auto bold = TakeLong(font.get_Bold()))
      record.Bold = Flag(*bold);
    else
      mixed.bold = true;
    if (auto italic = TakeLong(font.get_Italic()))
      record.Italic = Flag(*italic);
    else
      mixed.italic = true;
    if (auto underline = TakeLong(font.get_Underline()))
      record.Underline = *underline;
    else
      mixed.underline = true;

    // Strikethrough and colour are not part of a run, so when they differ, the first character's
    // value stands for the whole cell. Without withCharacters, the record keeps its previous
    // value.
    if (auto strikethrough = TakeLong(font.get_Strikethrough())) {
      record.Strikethrough = Flag(*strikethrough);
    } else if (withCharacters) {
      CFont0 first = CharacterFont(cell, 1);
      record.Strikethrough = Flag(TakeLong(first.get_Strikethrough()).value_or(0));
    }
    if (auto color = TakeLong(font.get_Color())) {
      record.FontColor = *color;
    } else if (withCharacters) {
      CFont0 first = CharacterFont(cell, 1);
      record.FontColor = TakeLong(first.get_Color()).value_or(0);
    }
    // A condition's font stops here, so its size, script and name never reach the record.
    if (!withCharacters) return;

    if (auto size = TakeDouble(font.get_Size()))
      record.FontSize = *size;
    else
      mixed.size = true;
    if (auto superscript = TakeLong(font.get_Superscript()))
      record.Superscript = *superscript == kSuperscriptOn;
    else
      mixed.superscript = true;
    if (auto subscript = TakeLong(font.get_Subscript()))
      record.Subscript = Flag(*subscript);
    else
      mixed.subscript = true;
    VARIANT name = font.get_Name();
    mixed.name = !IsVariantUsable(name);
    if (!mixed.name)
      record.FontName = TakeText(name);
    else
      VariantClear(&name);
    // Runs are built only when something is mixed; otherwise CharRuns keeps what the record held.
    if (mixed.Any()) ReadCharacterRuns(record, cell, mixed);
  });
}

void ReadCellInterior(CellTransferRecord& record, CInterior& interior, CWorkbook& workbook,
                      int excelVersion) {
  Swallowing([&] {
    // A missing ColorIndex is stored as 0. Before version 12, only a positive index is looked up;
    // otherwise FillColor stays as it was.
    record.FillColorIndex = TakeLong(interior.get_ColorIndex()).value_or(0);
    if (excelVersion >= kExcelVersionWithRgbInterior) {
      record.FillColor = static_cast<std::int32_t>(TakeDouble(interior.get_Color()).value_or(0));
    } else if (record.FillColorIndex > 0) {
      record.FillColor = PaletteColor(workbook, record.FillColorIndex);
    }
    if (auto pattern = TakeLong(interior.get_Pattern())) record.Pattern = *pattern;
    // A pattern colour index that is none, automatic or at most 0 gives PatternColor 0; a positive
    // index is looked up in the palette.
    const long patternIndex = TakeLong(interior.get_PatternColorIndex()).value_or(xlColorIndexNone);
    const bool noPatternColor =
        patternIndex == xlColorIndexNone || patternIndex == xlColorIndexAutomatic || patternIndex <= 0;
    record.PatternColor = noPatternColor ? 0 : PaletteColor(workbook, patternIndex);
  });
}

void ReadCellBorders(CellTransferRecord& record, CBorders& borders, bool fromCondition, bool gridlines) {
  Swallowing([&] {
    const EdgeItems& items = fromCondition ? kConditionEdges : kCellEdges;
    ReadEdge(record.TopEdge, borders, items.top, fromCondition, gridlines);
    ReadEdge(record.BottomEdge, borders, items.bottom, fromCondition, gridlines);
    ReadEdge(record.LeftEdge, borders, items.left, fromCondition, gridlines);
    ReadEdge(record.RightEdge, borders, items.right, fromCondition, gridlines);
    if (fromCondition) return;
    ReadDiagonal(record.DiagonalDown, borders, xlDiagonalDown);
    ReadDiagonal(record.DiagonalUp, borders, xlDiagonalUp);
  });
}
