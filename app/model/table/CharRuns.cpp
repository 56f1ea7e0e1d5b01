/*
 * Builds the character runs of a cell's text from either of two inputs: a colon-separated run list
 * whose fields are split on bars, or rich-text markup split on the run and text marks. Both paths
 * read a font name and style flags, and SetRunFont then picks a font number from the current
 * setup. AddTextFontsToMap feeds each font and style to the table's font map. RefreshRunFonts
 * reruns SetRunFont over every run once that map is complete, so the order is: parse, add to the
 * map, complete the map, refresh.
 */
#include "app/model/table/CharRuns.h"

#include "app/model/fonts/ExcelFontMap.h"
#include "app/model/fonts/FontLookup.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/table/AutoFont.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "common/CStringTokenizer.h"
#include "common/NoCase.h"
#include "common/Utf16Text.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <vector>

namespace {

constexpr int kScriptSubscript = 1;
constexpr int kScriptSuperscript = 2;

// The pieces between separators, empty ones skipped.
std::vector<std::wstring> NonEmptyPieces(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  CStringTokenizer tokenizer(text, std::wstring(1, separator));
  // Empty pieces are dropped, so an empty field between two separators moves every later field one
  // index down from the fixed positions the callers read.
  for (std::wstring piece; tokenizer.NextToken(piece);) pieces.push_back(std::move(piece));
  return pieces;
}

// The C library's wide-string-to-int reading: leading blanks, a sign and digits; anything else
// reads as 0, and values beyond an int stop at its limits.
std::int32_t ReadInt(const std::wstring& text) {
  // wcstol returns a long; where long is wider than 32 bits, the clamp turns 5000000000 into
  // 2147483647.
  const long value = std::wcstol(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long>(value, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

int ReadScript(const std::wstring& piece) {
  int script = 0;
  // Needs a leading lowercase s followed by a number, so "s2" gives 2; a piece without the s, or
  // with no digits after it, gives 0.
  if (std::swscanf(piece.c_str(), L"s%d", &script) != 1) return 0;
  return script;
}

bool IsFlagOn(const std::vector<std::wstring>& pieces, std::size_t index, const wchar_t* on) {
  // Compared without case, so "B1" counts as on; a field past the end of the list counts as off.
  return pieces.size() > index && CompareNoCase(pieces[index], on) == 0;
}

}  // namespace

int ParseCharFontRuns(CCharMultiFont& runs, const std::wstring& runList, const wchar_t* cellText) {
  // Runs are appended to those already held. An empty list, or a null or empty text, adds nothing.
  if (runList.empty() || cellText == nullptr || *cellText == L'\0') return 0;
  const std::wstring text(cellText);
  std::int32_t start = 0;
  // Each accepted run starts one unit after the previous accepted run's end; a rejected
  // description leaves start unchanged. Ends 4 and 9 give slices 0 to 4 and 5 to 9.
  for (const auto& description : NonEmptyPieces(runList, L':')) {
    CCharFont run;
    if (ParseCharFontRun(run, description, start, text) == 0) continue;
    const std::int32_t end = run.m_endPosition;
    runs.push_back(std::move(run));
    // A run that reaches the largest position leaves no place for another after it.
    if (end == std::numeric_limits<std::int32_t>::max()) break;
    start = end + 1;
  }
  return 1;
}

int ParseCharFontRun(CCharFont& run, const std::wstring& description, std::int32_t start,
                     const std::wstring& cellText) {
  // Field positions: 0 font name, 2 bold, 3 italic, 4 underline, 5 script, 6 end position; field 1
  // is never read.
  const auto pieces = NonEmptyPieces(description, L'|');
  const std::wstring fontName = pieces.empty() ? std::wstring() : pieces[0];
  const bool bold = IsFlagOn(pieces, 2, L"b1");
  const bool italic = IsFlagOn(pieces, 3, L"i1");
  if (IsFlagOn(pieces, 4, L"u1")) run.m_textParams.flags.underline = 1;
  const int script = pieces.size() > 5 ? ReadScript(pieces[5]) : 0;
  // A missing end position reads as 0, which is rejected for any start above 0.
  run.m_endPosition = pieces.size() > 6 ? ReadInt(pieces[6]) : 0;

  // A run must cover at least one unit. The underline flag may already be written when a run is
  // rejected, but the caller drops that run.
  if (fontName.empty() || run.m_endPosition < 0 || run.m_endPosition < start) return 0;

  run.m_fontName = fontName;
  SetRunFont(run.m_textParams, fontName, bold, italic);
  run.m_textParams.exFlags.bold = bold ? 1 : 0;
  run.m_textParams.flags.slant = italic ? 1 : 0;
  run.m_textParams.exFlags.subscript = script == kScriptSubscript ? 1 : 0;
  run.m_textParams.exFlags.superscript = script == kScriptSuperscript ? 1 : 0;

  // Excel counts a run's characters in UTF-16 units, so a character beyond U+FFFF takes two places.
  const std::u16string units = ToUtf16(cellText);
  // A start at or past the text's end gives an empty text. substr shortens count to what remains,
  // so end 100 from start 5 on a 10-unit text keeps units 5 to 9.
  const auto first = static_cast<std::size_t>(start);
  const auto count = static_cast<std::size_t>(run.m_endPosition - start) + 1;
  run.m_text =
      first < units.size() ? FromUtf16(std::u16string_view(units).substr(first, count)) : std::wstring();
  return 1;
}

int ParseRichTextRuns(CCharMultiFont& runs, const std::wstring& text) {
  // Without a run mark, the text is plain and nothing is appended. Text before the first mark
  // forms a segment too, and is kept only if it holds a text mark.
  if (text.empty() || text.find(kRichTextRunStart) == std::wstring::npos) return 0;
  for (const auto& segment : NonEmptyPieces(text, kRichTextRunStart)) {
    CCharFont run;
    if (ParseRichTextRun(run, segment) != 0) runs.push_back(std::move(run));
  }
  return 1;
}

int ParseRichTextRun(CCharFont& run, const std::wstring& segment) {
  const auto textStart = segment.find(kRichTextTextStart);
  if (segment.empty() || textStart == std::wstring::npos) return 0;
  // The run's text is everything after the first text mark, later text marks included.
  run.m_text = segment.substr(textStart + 1);
  // Header fields: 0 font name, 1 bold, 2 italic, 3 underline, 4 indent level.
  const auto pieces = NonEmptyPieces(segment.substr(0, textStart), L'|');
  const std::wstring fontName = pieces.empty() ? std::wstring() : pieces[0];
  const bool bold = IsFlagOn(pieces, 1, L"b1");
  const bool italic = IsFlagOn(pieces, 2, L"i1");
  if (IsFlagOn(pieces, 3, L"u1")) run.m_textParams.flags.underline = 1;
  // substr(1) skips the field's first character, so a field such as "x2" gives level 2.
  if (pieces.size() > 4) run.m_paragraphIndentLevel = ReadInt(pieces[4].substr(1));

  // Unlike a run-list run, a rich-text run is not rejected for an empty font name.
  run.m_fontName = fontName;
  SetRunFont(run.m_textParams, fontName, bold, italic);
  run.m_textParams.exFlags.bold = bold ? 1 : 0;
  run.m_textParams.flags.slant = italic ? 1 : 0;
  return 1;
}

void SetRunFont(Bentley::DgnPlatform::TextParamWide& params, const std::wstring& fontName, bool bold,
                bool italic) {
  const TessarineSetup* setup = GetCurrentSetup();
  std::int32_t number = -1;
  // With UseFontOpt set, the name is looked up among TrueType fonts and bold and italic play no
  // part; otherwise the setup's font map chooses by name and style.
  if (setup != nullptr && setup->UseFontOpt != 0) {
    number = GetFontNumberByName(fontName, kFontKindTrueType);
  } else if (setup != nullptr) {
    number = LookupMsFont(setup->FontMap, fontName, bold, italic);
  }
  // A number the design file does not know would leave the run without a font: use the active font.
  if (number < 0 || !IsKnownFontNumber(number)) number = GetActiveFontNumber();
  params.font = static_cast<std::uint32_t>(number);
}

void AddTextFontsToMap(ExcelFontMapArray& map, const CAutoFont& font) {
  // Any nonzero m_bold or m_italic counts as set.
  if (!font.m_name.empty()) AddFontToMap(map, font.m_name, font.m_bold != 0, font.m_italic != 0);
  for (const CCharFont& run : font.m_runs)
    if (!run.m_fontName.empty())
      AddFontToMap(map, run.m_fontName, run.m_textParams.exFlags.bold != 0,
                   run.m_textParams.flags.slant != 0);
}

// Rows and free-text cells are both covered. Bold and italic are read back from the run's own
// flags, the only record of its style.
void RefreshRunFonts(CTessarine& table) {
  const auto refresh = [](CAutoCell& cell) {
    for (CCharFont& run : cell.GetFont()->m_runs)
      SetRunFont(run.m_textParams, run.m_fontName, run.m_textParams.exFlags.bold != 0,
                 run.m_textParams.flags.slant != 0);
  };
  for (CTessarineRow& row : table.m_rows)
    for (CAutoCell& cell : row.m_cells) refresh(cell);
  for (CAutoCell& cell : table.m_freeTextCells) refresh(cell);
}
