/*
 * Reads what older table versions left in an element's string linkages: the link fields by key,
 * options through a key table into the current setup, and a Base64 font map. ReadLegacyLinkData
 * sets the order: options first, rolled back as a whole when they leave the setup undrawable; then
 * the link linkages and save time; then the font map, when options were asked for and the font map
 * is saved to the cell. Each option key writes one setup field through a member pointer, and the
 * field's kind decides how its text is parsed.
 */
#include "app/link/LegacyLinkage.h"

#include "app/link/CBase64.h"
#include "app/link/FontMapBlob.h"
#include "app/link/SaveTimeText.h"
#include "app/link/TableCellStore.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/Levels.h"
#include "app/model/options/OptionRanges.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/table/XlsLinkInfo.h"
#include "app/session/CurrentSetup.h"
#include "common/CStringTokenizer.h"

#include <Mstn/MdlApi/mslinkge.fdf>

#include <climits>
#include <cstdlib>
#include <variant>

namespace {

// Character limits for level names, the font-size list, the row and column size lists, and the
// font map's length text.
constexpr size_t kLevelNameChars = 512;
constexpr size_t kFontSizesChars = 4096;
constexpr size_t kSizeListChars = 2048;
constexpr size_t kLengthTextChars = 259;

// The integer a text starts with, as the C runtime's _wtoi reads it; 0 when it starts with none.
int WideToInt(const wchar_t* text) {
  // Where long is wider than int, the clamps keep a text such as "3000000000" at INT_MAX instead
  // of letting it wrap.
  const long value = std::wcstol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// With no bar, find gives npos and substr takes the whole path; "a.xlsx|x" gives "a.xlsx".
std::wstring BeforeFirstBar(const std::wstring& path) {
  return path.substr(0, path.find(L'|'));
}

std::wstring Cut(const wchar_t* text, size_t maxChars) {
  return std::wstring(text).substr(0, maxChars);
}

// An empty name leaves levelId as it was; a non-empty one goes to GetOrCreateLevel, which sets
// levelId.
void SetLevelOption(std::wstring& name, std::uint32_t& levelId, const wchar_t* text) {
  name = Cut(text, kLevelNameChars);
  if (!name.empty()) GetOrCreateLevel(levelId, name);
}

// "flag;x1;y1;x2;y2": the non-empty fields in order, coordinates in master units.
void SetSplitSettings(TessarineSetup& setup, const wchar_t* text) {
  CStringTokenizer tokens(text, L";");
  std::wstring token;
  double* coordinates[] = {&setup.FirstColumnCorner.x, &setup.FirstColumnCorner.y,
                           &setup.SecondColumnCorner.x, &setup.SecondColumnCorner.y};
  // Reading stops at the first missing field, so "1;10;20" sets the flag and the first corner and
  // leaves the second corner as it was.
  if (!tokens.NextToken(token)) return;
  setup.SplitRowsToColumns = WideToInt(token.c_str()) != 0 ? 1 : 0;
  for (double* coordinate : coordinates) {
    if (!tokens.NextToken(token)) return;
    *coordinate = MasterUnitsToUors(std::wcstod(token.c_str(), nullptr));
  }
}

// What an option key of the older linkages sets: a number read as _wtof does, a whole number read
// as _wtoi does, a flag (any whole number but 0 is on), a level by name, or a text cut to its field.
struct LevelOption {
  std::wstring TessarineSetup::*name;
  std::uint32_t TessarineSetup::*id;
};
struct TextOption {
  std::wstring TessarineSetup::*text;
  size_t maxChars;
};
struct LinkageOption {
  int key;
  std::variant<double TessarineSetup::*, std::int32_t TessarineSetup::*, std::uint8_t TessarineSetup::*,
               LevelOption, TextOption>
      field;
};

using S = TessarineSetup;
// Keys 51 to 88; the variant alternative of each entry picks its parser in SetOption. Keys 68 and
// 77 write the same two fields, so whichever comes later in linkage order wins.
const LinkageOption kLinkageOptions[] = {
    {51, &S::TextWFactor},
    {52, &S::CellScaleOpt},
    {53, &S::CellScaleIndex},
    {54, &S::CellDrawingUnits},
    {55, &S::CellExcelPoints},
    {56, &S::FontScaleOpt},
    {57, &S::FontScaleIndex},
    {58, &S::FontDrawingUnits},
    {59, &S::FontExcelPoints},
    {60, &S::LineClrOpt},
    {61, &S::TextClrOpt},
    {62, &S::ThinColorIndex},
    {63, &S::ThickColorIndex},
    {64, &S::RegularColorIndex},
    {65, &S::BoldColorIndex},
    {66, &S::UseFontOpt},
    {67, &S::ImportObj},
    {68, LevelOption{&S::BorderLevel, &S::BorderLevelId}},
    {69, LevelOption{&S::TextLevel, &S::TextLevelId}},
    {70, LevelOption{&S::AutoShapeLevel, &S::AutoShapeLevelId}},
    {71, LevelOption{&S::PatternLevel, &S::PatternLevelId}},
    {72, &S::BorderThinWeight},
    {73, &S::BorderMediumWeight},
    {74, &S::BorderThickWeight},
    {75, &S::OnlyPrintArea},
    {76, &S::BorderOnOneLevel},
    {77, LevelOption{&S::BorderLevel, &S::BorderLevelId}},  // the thin border level, as 68
    {78, LevelOption{&S::MediumBorderLevel, &S::MediumBorderLevelId}},
    {79, LevelOption{&S::ThickBorderLevel, &S::ThickBorderLevelId}},
    {80, &S::TextOnOneLevel},
    {81, LevelOption{&S::BoldTextLevel, &S::BoldTextLevelId}},
    {82, LevelOption{&S::ItalicTextLevel, &S::ItalicTextLevelId}},
    {83, &S::DefaultTextWeight},
    {84, &S::BoldLineWeight},
    {85, &S::MediumColorIndex},
    {86, TextOption{&S::FontSizes, kFontSizesChars}},
    {87, TextOption{&S::ColumnWidths, kSizeListChars}},
    {88, TextOption{&S::RowHeights, kSizeListChars}},
};

// Lets a single std::visit take one lambda per alternative of the option variant.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void SetOption(TessarineSetup& s, int key, const wchar_t* text) {
  // Key 89 is not in the table because one text packs five fields.
  if (key == legacy_key::kSplitSettings) {
    SetSplitSettings(s, text);
    return;
  }
  // Linear search; a key with no entry, such as a link key 2 to 5, changes nothing.
  for (const LinkageOption& option : kLinkageOptions) {
    if (option.key != key) continue;
    std::visit(Overloaded{
                   [&](double S::*real) { s.*real = std::wcstod(text, nullptr); },
                   [&](std::int32_t S::*number) { s.*number = WideToInt(text); },
                   [&](std::uint8_t S::*flag) { s.*flag = WideToInt(text) != 0 ? 1 : 0; },
                   [&](const LevelOption& level) { SetLevelOption(s.*level.name, s.*level.id, text); },
                   [&](const TextOption& cut) { s.*cut.text = Cut(text, cut.maxChars); },
               },
               option.field);
    return;
  }
}

}  // namespace

int SetOptionFromLinkage(int key, const wchar_t* text) {
  TessarineSetup* setup = GetCurrentSetup();
  if (text == nullptr || setup == nullptr) return 0;
  // The option lands in the live current setup; undoing it is left to ReadLegacyOptions.
  SetOption(*setup, key, text);
  return 1;
}

bool ReadLegacyLinkages(Bentley::DgnPlatform::ElementHandleCR element, CXlsLinkInfo& link,
                        std::wstring& saveTimeText) {
  bool found = false;
  Bentley::UInt16 key = 0;
  Bentley::WString text;
  // Walks indices until extraction fails, so the first missing index ends the walk; a key that
  // appears again overwrites what came before.
  for (int index = 0; mdlLinkage_extractStringLinkageByIndex(&key, text, index, element) == Bentley::SUCCESS;
       ++index) {
    switch (key) {
      case legacy_key::kRange:
        link.m_range = text;
        break;
      case legacy_key::kWorkbookPath:
        link.m_workbookPath = BeforeFirstBar(text);
        break;
      case legacy_key::kWorksheet:
        link.m_worksheet = text;
        break;
      case legacy_key::kSaveTime:
        saveTimeText = text;
        break;
      default:
        break;
    }
    // Key 3 lies in this span, so a save time alone also marks the element as carrying older link
    // data.
    if (key >= legacy_key::kRange && key <= legacy_key::kWorksheet) found = true;
  }
  return found;
}

bool ReadLegacyOptions(Bentley::DgnPlatform::ElementHandleCR element) {
  TessarineSetup* setup = GetCurrentSetup();
  // With no current setup nothing is read, and the options count as read.
  if (setup == nullptr) return true;
  // The whole setup is copied so that a failed check gives every field back, level ids included.
  const TessarineSetup before = *setup;
  Bentley::UInt16 key = 0;
  Bentley::WString text;
  for (int index = 0; mdlLinkage_extractStringLinkageByIndex(&key, text, index, element) == Bentley::SUCCESS;
       ++index)
    SetOptionFromLinkage(key, text.c_str());
  if (HasUsableOptions(*setup)) return true;
  *setup = before;
  ReportCorruptProperties(element);
  return false;
}

int ReadLegacyLinkData(Bentley::DgnPlatform::ElementHandleCR element, CXlsLinkInfo* link, int withOptions) {
  if (link == nullptr) return 0;
  std::wstring saveTimeText;
  // Options come before the link, so a corrupt setup stops the read before the link is filled.
  if (withOptions != 0 && !ReadLegacyOptions(element)) return 0;
  const bool found = ReadLegacyLinkages(element, *link, saveTimeText);
  // Runs even when no save-time linkage was found, with saveTimeText still empty.
  link->m_lastSaveTime = SaveTimeFromText(saveTimeText);
  // The font map's result is ignored; only whether link linkages were found decides the return.
  if (withOptions != 0 && IsFontMapSavedToCell()) ReadLegacyFontMap(element);
  return found ? 1 : 0;
}

int ReadLegacyFontMap(Bentley::DgnPlatform::ElementHandleCR element) {
  TessarineSetup* setup = GetCurrentSetup();
  // Only these preconditions give 0; a missing blob or one that fails to load still returns 1.
  if (!element.IsValid() || setup == nullptr || setup->UseFontOpt != 0) return 0;
  std::vector<BYTE> bytes;
  // A missing or undecodable blob passes silently. Only bytes that decode but do not load as a
  // font map are reported, and LoadFontMapBlob then leaves the map as it was.
  if (ReadLinkFromStringLinkage(element, bytes, legacy_key::kFontMapLength, legacy_key::kFontMapData) != 0 &&
      !LoadFontMapBlob(bytes, setup->FontMap))
    ReportCorruptFontMap(element);
  return 1;
}

int ReadLinkFromStringLinkage(Bentley::DgnPlatform::ElementHandleCR element, std::vector<BYTE>& bytes,
                              Bentley::UInt16 lengthKey, Bentley::UInt16 dataKey) {
  // Cleared first so the early returns below leave bytes empty.
  bytes.clear();
  Bentley::WString lengthText;
  if (mdlLinkage_extractNamedStringLinkageByIndex(lengthText, lengthKey, 0, element) != Bentley::SUCCESS)
    return 0;
  // The length text is cut to 259 characters before parsing: "120" gives 120, while a text with no
  // leading digits gives 0 and is refused on the next line.
  const int length = WideToInt(lengthText.substr(0, kLengthTextChars).c_str());
  if (length < 1) return 0;
  Bentley::WString data;
  if (mdlLinkage_extractNamedStringLinkageByIndex(data, dataKey, 0, element) != Bentley::SUCCESS) return 0;
  // Only the first length characters of the Base64 text are decoded; substr takes a shorter text
  // whole.
  return CBase64::decode(data.substr(0, static_cast<size_t>(length)), bytes);
}
