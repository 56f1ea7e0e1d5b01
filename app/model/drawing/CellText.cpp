/*
 * Turns one table cell's text into a MicroStation text element and adds it to the cell element.
 * DrawCellText reads the current setup and the cell's font, then builds run and paragraph
 * properties. It calls SetParagraphJustification or SetRotatedParagraphJustification to move the
 * origin from the cell's top-left corner and pick a justification. The text goes into a TextBlock
 * in one of three ways: run by run from the font's run list, as one string, or word by word with
 * stacked fractions. The resulting element gets its level and weight before AddChild attaches it
 * to the cell.
 */
#include "app/model/drawing/CellText.h"

#include <ExcelConstants.h>

#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/DrawLevels.h"
#include "app/model/drawing/DrawPrimitives.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/fonts/FontLookup.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/options/OptionRanges.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"
#include "common/Utf16Text.h"
#include "common/WhiteSpace.h"

#include <DgnPlatform/DgnTextStyle.h>
#include <DgnPlatform/ElementProperties.h>
#include <DgnPlatform/TextBlock.h>
#include <DgnPlatform/TextHandlers.h>
#include <Mstn/ISessionMgr.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msrmatrx.fdf>

#include <cwctype>

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using Bentley::DPoint3d;

namespace {

// Face names are cut to this many characters before the name lookup in SetCellRunFont.
constexpr std::size_t kMaxFaceNameLength = 31;
constexpr double kUnderlineOffsetFactor = 0.2;
constexpr double kLineSpacingFactor = 0.75;
constexpr auto kFractionType = static_cast<StackedFractionType>(2);
constexpr auto kFractionAlignment = static_cast<StackedFractionAlignment>(1);

// The enumerators count 0, 1, 2. SetParagraphJustification adds that value to its column number,
// and SetRotatedParagraphJustification uses it as the column index of its tables.
enum class Row { Top, Middle, Bottom };

// Any vertical alignment other than centre or bottom counts as top.
Row VerticalRow(const CAutoCell& cell) {
  if (cell.GetVerticalAlignment() == xlVAlignCenter) return Row::Middle;
  if (cell.GetVerticalAlignment() == xlVAlignBottom) return Row::Bottom;
  return Row::Top;
}

// Moves down from the cell's top edge, where y decreases downward; middle ignores the margin. For
// bottom, a height of 10 and a margin of 1 move y by -9, because the top margin is added back
// rather than a bottom margin being taken off.
void MoveOriginVertically(DPoint3d& origin, const CAutoCell& cell, double topMargin) {
  switch (VerticalRow(cell)) {
    case Row::Middle:
      origin.y -= cell.GetMergeHeight() / 2;
      break;
    case Row::Bottom:
      origin.y += -cell.GetMergeHeight() + topMargin;
      break;
    case Row::Top:
      origin.y -= topMargin;
      break;
  }
}

// Right alignment places the origin inset from the right edge, left alignment insets it from the
// left edge, and centre ignores the inset. Example: width 3, inset 0.2 and right alignment give x
// + 2.8.
void MoveOriginHorizontally(DPoint3d& origin, const CAutoCell& cell, double inset) {
  if (cell.GetHorizontalAlignment() == xlHAlignRight)
    origin.x += cell.GetMergeWidth() - inset;
  else if (cell.GetHorizontalAlignment() == xlHAlignCenter)
    origin.x += cell.GetMergeWidth() / 2;
  else
    origin.x += inset;
}

// A negative number skips the lookup. This returns null only when neither the given number nor the
// active font number is found in the active model.
DgnFontCP FontOrActive(std::int32_t number) {
  DgnModelRefP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
  if (number >= 0) {
    if (DgnFontCP font = GetFontByNumber(static_cast<std::uint32_t>(number), model); font != nullptr)
      return font;
  }
  // A number this design file does not know (a map saved in another file) draws in the active font.
  return GetFontByNumber(static_cast<std::uint32_t>(GetActiveFontNumber()), model);
}

// When no font is found, the properties keep the font they already had.
void SetFontNumber(RunProperties& properties, std::int32_t number) {
  if (DgnFontCP font = FontOrActive(number); font != nullptr) properties.SetFont(*font);
}

// TextClrOpt 1 maps the Excel RGB colour to the nearest table entry, 2 uses the bold or regular
// colour option, and any other value draws by level.
std::uint32_t TextColor(const CAutoCell& cell, const TessarineSetup& setup) {
  const CAutoFont& font = *cell.GetFont();
  if (setup.TextClrOpt == 1) return NearestColorIndex(font.m_color);
  if (setup.TextClrOpt == 2)
    return ColorIndexOption(font.m_bold ? setup.BoldColorIndex : setup.RegularColorIndex);
  return COLOR_BYLEVEL;
}

// Only the run's style flags and font number are taken; size and colour stay as cloned from the
// cell's run properties.
void ApplyRunLook(RunProperties& properties, const CCharFont& run) {
  const TextParamWide& params = run.m_textParams;
  properties.SetIsItalic(params.flags.slant != 0);
  properties.SetIsBold(params.exFlags.bold != 0);
  properties.SetIsUnderlined(params.flags.underline != 0);
  properties.SetIsSuperScript(params.exFlags.superscript != 0);
  properties.SetIsSubScript(params.exFlags.subscript != 0);
  SetFontNumber(properties, static_cast<std::int32_t>(run.m_textParams.font));
}

// Works on a clone so the shared base paragraph keeps no indent; the clone applies to text
// appended after this call.
void SetIndent(TextBlock& block, const ParagraphProperties& base, double firstLine, double hanging) {
  ParagraphPropertiesPtr properties = base.Clone();
  IndentationData indentation;
  indentation.SetFirstLineIndent(firstLine);
  indentation.SetHangingIndent(hanging);
  properties->SetIndentation(indentation);
  block.SetParagraphPropertiesForAdd(*properties);
}

// Every run with its own look and indent; characters after the last run's end (a run list cut at
// its limit) follow in the cell's own look so no text is lost.
void AppendRuns(TextBlock& block, const CAutoCell& cell, const std::wstring& text,
                const RunProperties& cellRun, const ParagraphProperties& paragraph, double height) {
  const CCharMultiFont& runs = cell.GetFont()->m_runs;
  // Tracks whether an indent is active, so a run at level 0 resets the indent only once, right
  // after indented runs.
  int rememberedLevel = 0;
  for (const CCharFont& run : runs) {
    RunPropertiesPtr properties = cellRun.Clone();
    ApplyRunLook(*properties, run);
    block.SetRunPropertiesForAdd(*properties);
    const int level = run.m_paragraphIndentLevel;
    if (level > 0) {
      // Level 2 with height 0.1 gives a first-line indent of 0.4 and a hanging indent of 0.8;
      // level 1 gives 0 and 0.4.
      SetIndent(block, paragraph, (4.0 * level - 4.0) * height, 4.0 * level * height);
      rememberedLevel = level;
    } else if (rememberedLevel > 0) {
      SetIndent(block, paragraph, 0, 0);
      rememberedLevel = 0;
    }
    block.AppendText(run.m_text.c_str());
  }
  // Text containing U+0002 gets no tail, and neither does a last run whose end position is
  // negative.
  const bool markup = text.find(L'\x0002') != std::wstring::npos;
  // Run positions count UTF-16 units, as Excel counts a cell's characters.
  const std::u16string units = ToUtf16(text);
  // End positions are inclusive: a last run ending at 9 covers 10 units, so a 14-unit text appends
  // its last 4 units in the cell's look.
  const auto covered = static_cast<std::size_t>(runs.back().m_endPosition) + 1;
  if (!markup && runs.back().m_endPosition >= 0 && covered < units.size()) {
    block.SetRunPropertiesForAdd(cellRun);
    block.AppendText(FromUtf16(std::u16string_view(units).substr(covered)).c_str());
  }
}

// Splits words on spaces, turning runs of spaces into one space and dropping leading and trailing
// spaces. So 1  3/4" becomes 1, a space, a stacked 3 over 4, then a double quote.
void AppendWithFractions(TextBlock& block, const std::wstring& text) {
  bool first = true;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t start = text.find_first_not_of(L' ', position);
    if (start == std::wstring::npos) break;
    std::size_t end = text.find(L' ', start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring piece = text.substr(start, end - start);
    position = end;
    if (!first) block.AppendText(L" ");
    first = false;
    if (IsStackedFraction(piece)) {
      const std::size_t slash = piece.find(L'/');
      // A closing double quote stays outside the fraction and is appended after it.
      const bool quoted = piece.back() == L'"';
      const std::wstring numerator = piece.substr(0, slash);
      const std::wstring denominator = piece.substr(slash + 1, piece.size() - slash - 1 - (quoted ? 1 : 0));
      // IsStackedFraction accepts 34/, whose denominator is empty, so such a piece falls through
      // as plain text.
      if (!numerator.empty() && !denominator.empty()) {
        block.AppendStackedFraction(numerator.c_str(), denominator.c_str(), kFractionType,
                                    kFractionAlignment);
        if (quoted) block.AppendText(L"\"");
        continue;
      }
    }
    block.AppendText(piece.c_str());
  }
}

// Shows the cell address and the trimmed text in an information box; the caller then returns 0.
void ReportTextFailure(const CAutoCell& cell, const std::wstring& text) {
  const std::wstring message = L"Can't create text element: " + cell.GetAddress() + L", " + text + L".";
  mdlDialog_openInfoBox(message.c_str());
}

}  // namespace

// Examples: 3/4 and 12/16" pass, while /4, 1/2/3, 3/4a and 3/" fail. The size test runs before a
// closing quote is removed, so any text shorter than three characters fails.
bool IsStackedFraction(const std::wstring& text) {
  if (text.size() < 3) return false;
  std::size_t length = text.size();
  if (text.back() == L'"') {
    if (!std::iswdigit(text[length - 2])) return false;
    --length;
  }
  int slashes = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (c == L'/') {
      if (i == 0) return false;
      ++slashes;
    } else if (c < L'0' || c > L'9') {
      return false;
    }
  }
  return slashes == 1;
}

int SetCellRunFont(RunProperties& properties, const CAutoCell& cell) {
  const TessarineSetup* setup = GetCurrentSetup();
  const CAutoFont& font = *cell.GetFont();
  // Without a setup, or with UseFontOpt set, the Excel face name is looked up directly. Otherwise
  // the setup's font map picks a font from the name, bold and italic.
  if (setup == nullptr || setup->UseFontOpt) {
    SetFontNumber(properties, GetFontNumberByName(font.m_name.str().substr(0, kMaxFaceNameLength), 2));
    return 0;
  }
  SetFontNumber(properties, LookupMsFont(setup->FontMap, font.m_name, font.m_bold != 0, font.m_italic != 0));
  return 1;
}

int SetParagraphJustification(ParagraphProperties& properties, DPoint3d& origin, const CAutoCell& cell) {
  const TessarineSetup* setup = GetCurrentSetup();
  // The indent adds one IndentWidth per step: margin 0.05, width 0.1 and indent 2 give an inset of
  // 0.25.
  const double inset = setup->LeftMargin + setup->IndentWidth * cell.GetIndent();
  MoveOriginHorizontally(origin, cell, inset);
  MoveOriginVertically(origin, cell, setup->TopMargin);
  // Columns 0, 6 and 12 stand for left, centre and right, and the row 0, 1 or 2 is added to them.
  // Right and bottom give 14; centre and top give 6.
  int column = 0;
  if (cell.GetHorizontalAlignment() == xlHAlignRight) column = 12;
  if (cell.GetHorizontalAlignment() == xlHAlignCenter) column = 6;
  properties.SetJustification(
      static_cast<TextElementJustification>(column + static_cast<int>(VerticalRow(cell))));
  return 1;
}

int SetRotatedParagraphJustification(ParagraphProperties& properties, DPoint3d& origin,
                                     const CAutoCell& cell) {
  const TessarineSetup* setup = GetCurrentSetup();
  // Turned text uses only the left margin, never the indent, matching the inset check in
  // DrawCellText.
  MoveOriginHorizontally(origin, cell, setup->LeftMargin);
  MoveOriginVertically(origin, cell, setup->TopMargin);
  // Turned text: the cell's horizontal alignment picks the row of the justification and its
  // vertical alignment the column.
  static constexpr int kUpward[3][3] = {{14, 8, 2}, {13, 7, 1}, {12, 6, 0}};
  static constexpr int kDownward[3][3] = {{0, 6, 12}, {1, 7, 13}, {2, 8, 14}};
  // Row index 0 is right, 1 is centre and 2 is any other alignment. For left and top alignment,
  // upward text gets 12 and downward text gets 2.
  int horizontal = 2;
  if (cell.GetHorizontalAlignment() == xlHAlignRight) horizontal = 0;
  if (cell.GetHorizontalAlignment() == xlHAlignCenter) horizontal = 1;
  const int vertical = static_cast<int>(VerticalRow(cell));
  const int value =
      cell.GetOrientation() == xlUpward ? kUpward[horizontal][vertical] : kDownward[horizontal][vertical];
  properties.SetJustification(static_cast<TextElementJustification>(value));
  return 1;
}

// Setup and model are checked first. A cell whose text is empty after trimming trailing white
// space returns 1 with no element added.
int DrawCellText(const CAutoCell& cell, EditElementHandle& cellElement) {
  const TessarineSetup* setup = GetCurrentSetup();
  DgnModelP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP();
  if (setup == nullptr || model == nullptr) return 0;
  const std::uint32_t color = TextColor(cell, *setup);
  const std::wstring text = TrimRight(cell.GetText());
  if (text.empty()) return 1;

  double angle = 0;
  if (cell.GetOrientation() == xlUpward) angle = kPi / 2;
  if (cell.GetOrientation() == xlDownward) angle = -kPi / 2;
  Bentley::RotMatrix rotation;
  mdlRMatrix_fromAngle(&rotation, angle);
  // The top is negated so lower rows get lower y, and MoveOriginVertically continues downward from
  // there.
  DPoint3d origin = DPoint3d::From(cell.GetLeft(), -cell.GetTop());

  // Turned text is placed without its indent, so only the margin must fit beside it.
  const int indent = cell.GetIndent();
  const double inset =
      setup->LeftMargin + (cell.GetOrientation() == xlHorizontal ? setup->IndentWidth * indent : 0);
  // Example: margin 0.05, indent width 0.1 and indent 3 give an inset of 0.35, so a 0.3-wide cell
  // returns 0 and no text is drawn.
  if (inset > cell.GetMergeWidth() || setup->TopMargin > cell.GetMergeHeight()) return 0;

  const CAutoFont& font = *cell.GetFont();
  DgnTextStylePtr style = DgnTextStyle::GetActive();
  if (style.IsNull()) return 0;
  const double height = font.m_textHeight;
  // A zero or near-zero font width falls back to the height times the setup's width factor.
  const double width = font.m_textWidth > 1e-6 ? font.m_textWidth : height * setup->TextWFactor;
  RunPropertiesPtr run = RunProperties::Create(*style, *model);
  run->SetFontSize(Bentley::DPoint2d::From(width, height));
  run->SetIsBold(font.m_bold != 0);
  run->SetIsItalic(font.m_italic != 0);
  run->SetIsUnderlined(font.m_underline != 0);
  run->SetColor(color);
  run->SetUnderlineOffset(kUnderlineOffsetFactor * height);
  // Set before AppendRuns clones these properties, so each run's font replaces it while the
  // uncovered tail keeps it.
  SetCellRunFont(*run, cell);

  ParagraphPropertiesPtr paragraph = ParagraphProperties::Create(*model);
  paragraph->SetLineSpacingValue(kLineSpacingFactor * height);
  // Horizontal text wraps within the width left after margin and indent. Turned text wraps along
  // the merge height less the top margin. Either width is used only when the cell wraps.
  double wrapWidth = 0;
  if (cell.GetOrientation() == xlHorizontal) {
    SetParagraphJustification(*paragraph, origin, cell);
    wrapWidth = cell.GetMergeWidth() - setup->LeftMargin - setup->IndentWidth * indent;
  } else {
    SetRotatedParagraphJustification(*paragraph, origin, cell);
    wrapWidth = cell.GetMergeHeight() - setup->TopMargin;
  }
  TextBlockPropertiesPtr blockProperties = TextBlockProperties::Create(*model);
  if (cell.GetWrap()) blockProperties->SetDocumentWidth(wrapWidth);
  // Bold text takes the bold line weight option and other text takes the default text weight, both
  // passed through DrawnLineWeight.
  const std::int32_t weight = DrawnLineWeight(font.m_bold ? setup->BoldLineWeight : setup->DefaultTextWeight);

  TextBlockPtr block = TextBlock::Create(*blockProperties, *paragraph, *run, *model);
  block->SetProperties(*blockProperties);
  block->SetUserOrigin(origin);
  block->SetOrientation(rotation);
  // A run list takes precedence. Otherwise, text with no slash goes in whole, and text with a
  // slash is scanned for stacked fractions.
  if (!font.m_runs.empty())
    AppendRuns(*block, cell, text, *run, *paragraph, height);
  else if (text.find(L'/') == std::wstring::npos)
    block->AppendText(text.c_str());
  else
    AppendWithFractions(*block, text);

  EditElementHandle element;
  if (TextHandlerBase::CreateElement(element, nullptr, *block) != TEXTBLOCK_TO_ELEMENT_RESULT_Success) {
    ReportTextFailure(cell, text);
    return 0;
  }
  ElementPropertiesSetterPtr setter = ElementPropertiesSetter::Create();
  setter->SetLevel(GetTextLevel(font.m_bold, font.m_italic));
  setter->SetWeight(static_cast<Bentley::UInt32>(weight));
  setter->Apply(element);
  // Returns 0 when the cell element does not accept the child, even though the text element was
  // built.
  return AddChild(cellElement, element) ? 1 : 0;
}
