/*
 * Reads a table setup's options from the registry and writes them back, driven by five tables of
 * member pointers, one per kind of value, each with its own ReadOption and WriteOption overload.
 * ChooseOptionsKey picks the key from the function state. LoadOptions then fills the current
 * setup, replacing unusable floating-point and list values with a default and a note on the
 * message line. SaveCurrentOptions writes only to the current options key, and writes the full set
 * only while editing.
 */
#include "app/link/OptionsRegistry.h"

#include "app/link/RegistryDouble.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/Levels.h"
#include "app/model/options/OptionRanges.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/table/XlsLinkInfo.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/UserMessages.h"
#include "common/CRegistry.h"
#include "common/WhiteSpace.h"

#include <cmath>
#include <optional>

namespace {

constexpr std::size_t kLevelNameMax = 512;
constexpr std::size_t kFontSizesMax = 4096;
constexpr std::size_t kSizeListMax = 2048;
// Axis index 2 is z for FromAxisAndRotationAngle.
constexpr int kZAxis = 2;

using S = TessarineSetup;

// Every option a table's setup holds in the registry under its own name, read by LoadOptions from
// the chosen key and written back by SaveCurrentOptions while editing. A reader's default of
// nullopt keeps the setup's present value. A value that no table can be drawn with is refused and
// the default applies; every whole number has a drawing and is taken as it is.
struct FlagOption {
  const wchar_t* name;
  std::uint8_t S::*field;
  // With nullopt, the field's present value is the registry default, so a missing entry keeps it.
  std::optional<std::uint8_t> fallback;
};
struct IntOption {
  const wchar_t* name;
  std::int32_t S::*field;
  std::optional<std::int32_t> fallback;
};
struct ScaleOption {
  const wchar_t* name;
  double S::*field;
};
struct ListOption {
  const wchar_t* name;
  std::wstring S::*field;
  std::size_t limit;
  // Checks a list text after it has been cut to limit; a refused list becomes empty.
  bool (*usable)(const std::wstring&);
};
struct LevelOption {
  const wchar_t* name;
  std::wstring S::*field;
  std::uint32_t S::*id;
};

// Any non-zero registry integer reads as 1 for these.
constexpr FlagOption kFlags[] = {
    {L"SplitRowsToColumns", &S::SplitRowsToColumns, 0},
    {L"BorderOnOneLevel", &S::BorderOnOneLevel, std::nullopt},
    {L"TextOnOneLevel", &S::TextOnOneLevel, std::nullopt},
    {L"UseFontOpt", &S::UseFontOpt, 1},
};

constexpr IntOption kIntegers[] = {
    {L"LineClrOpt", &S::LineClrOpt, 1},
    {L"TextClrOpt", &S::TextClrOpt, 1},
    {L"ThinColorIndex", &S::ThinColorIndex, std::nullopt},
    {L"MediumColorIndex", &S::MediumColorIndex, std::nullopt},
    {L"ThickColorIndex", &S::ThickColorIndex, std::nullopt},
    {L"RegularColorIndex", &S::RegularColorIndex, std::nullopt},
    {L"BoldColorIndex", &S::BoldColorIndex, std::nullopt},
    {L"CellScaleIndex", &S::CellScaleIndex, 1},
    {L"CellScaleOpt", &S::CellScaleOpt, 1},
    {L"FontScaleIndex", &S::FontScaleIndex, 1},
    {L"FontScaleOpt", &S::FontScaleOpt, 0},
    {L"BorderThinWeight", &S::BorderThinWeight, std::nullopt},
    {L"BorderMediumWeight", &S::BorderMediumWeight, std::nullopt},
    {L"BorderThickWeight", &S::BorderThickWeight, std::nullopt},
    {L"DefaultTextWeight", &S::DefaultTextWeight, std::nullopt},
    {L"BoldLineWeight", &S::BoldLineWeight, std::nullopt},
};

constexpr ScaleOption kScales[] = {
    {L"CellExcelPoints", &S::CellExcelPoints},
    {L"CellDrawingUnits", &S::CellDrawingUnits},
    {L"FontExcelPoints", &S::FontExcelPoints},
    {L"FontDrawingUnits", &S::FontDrawingUnits},
};

constexpr ListOption kLists[] = {
    {L"FontSizes", &S::FontSizes, kFontSizesMax, IsUsableFontSizes},
    {L"RowHeights", &S::RowHeights, kSizeListMax, IsUsableLengthList},
    {L"ColumnWidths", &S::ColumnWidths, kSizeListMax, IsUsableLengthList},
};

// The level values are names; LoadLevelOption turns each one into a level id.
constexpr LevelOption kLevels[] = {
    {L"BorderLevel", &S::BorderLevel, &S::BorderLevelId},
    {L"MediumBorderLevel", &S::MediumBorderLevel, &S::MediumBorderLevelId},
    {L"ThickBorderLevel", &S::ThickBorderLevel, &S::ThickBorderLevelId},
    {L"TextLevel", &S::TextLevel, &S::TextLevelId},
    {L"BoldTextLevel", &S::BoldTextLevel, &S::BoldTextLevelId},
    {L"ItalicTextLevel", &S::ItalicTextLevel, &S::ItalicTextLevelId},
    {L"AutoShapeLevel", &S::AutoShapeLevel, &S::AutoShapeLevelId},
    {L"PatternLevel", &S::PatternLevel, &S::PatternLevelId},
};

// Told once per value, on the message line, so the user knows why the table does not look as set.
void TellRefused(const wchar_t* name) {
  ShowMessageLine(std::wstring(L"The option \"") + name +
                  L"\" in the registry cannot be used; its default applies.");
}

template <class T, class Usable>
T Checked(const wchar_t* name, T value, T fallback, Usable usable) {
  // The fallback is returned without being checked itself.
  if (usable(value)) return value;
  TellRefused(name);
  return fallback;
}

double ReadDouble(const std::wstring& key, const wchar_t* name, const wchar_t* fallback) {
  return ReadRegistryDouble(CRegistry::ReadString(key, name, fallback));
}

// A floating-point option read with its default text, refused unless usable.
template <class Usable>
double ReadCheckedDouble(const std::wstring& key, const wchar_t* name, const wchar_t* fallback,
                         Usable usable) {
  // The default text, parsed the same way, gives the fallback, as "0.9" does for TextWFactor.
  return Checked(name, ReadDouble(key, name, fallback), ReadRegistryDouble(fallback), usable);
}

void ReadOption(const std::wstring& key, S& s, const FlagOption& o) {
  // When the fallback is nullopt, the registry default is the field's present value; a missing
  // UseFontOpt reads as 1.
  s.*o.field = CRegistry::ReadInt(key, o.name, o.fallback.value_or(s.*o.field)) != 0 ? 1 : 0;
}

void ReadOption(const std::wstring& key, S& s, const IntOption& o) {
  s.*o.field = static_cast<std::int32_t>(CRegistry::ReadInt(key, o.name, o.fallback.value_or(s.*o.field)));
}

void ReadOption(const std::wstring& key, S& s, const ScaleOption& o) {
  // A missing value reads as "1.0". kDefaultScaleValue serves both as the parse fallback and as
  // the value a refused scale gets.
  const double value = ReadRegistryScale(CRegistry::ReadString(key, o.name, L"1.0"), kDefaultScaleValue);
  s.*o.field = Checked(o.name, value, kDefaultScaleValue, IsUsableScaleValue);
}

void ReadOption(const std::wstring& key, S& s, const ListOption& o) {
  // The text is cut before it is checked, so an overlong list that is otherwise usable keeps its
  // first limit characters.
  const std::wstring text = CRegistry::ReadString(key, o.name, L"").substr(0, o.limit);
  s.*o.field = Checked(o.name, text, std::wstring(), o.usable);
}

void ReadOption(const std::wstring& key, S& s, const LevelOption& o) {
  LoadLevelOption(s.*o.field, s.*o.id, key, o.name);
}

template <class Option, std::size_t N>
void ReadOptions(const std::wstring& key, S& s, const Option (&options)[N]) {
  // Entries are read in table order.
  for (const Option& option : options) ReadOption(key, s, option);
}

void WriteOption(const std::wstring& key, const S& s, const FlagOption& o) {
  // Flags are written as 0 or 1 whatever the field holds.
  CRegistry::WriteInt(key, o.name, s.*o.field != 0 ? 1 : 0);
}
void WriteOption(const std::wstring& key, const S& s, const IntOption& o) {
  CRegistry::WriteInt(key, o.name, s.*o.field);
}
void WriteOption(const std::wstring& key, const S& s, const ScaleOption& o) {
  CRegistry::WriteString(key, o.name, FormatRegistryDouble(s.*o.field));
}
void WriteOption(const std::wstring& key, const S& s, const ListOption& o) {
  CRegistry::WriteString(key, o.name, s.*o.field);
}
void WriteOption(const std::wstring& key, const S& s, const LevelOption& o) {
  CRegistry::WriteString(key, o.name, s.*o.field);
}

template <class Option, std::size_t N>
void WriteOptions(const std::wstring& key, const S& s, const Option (&options)[N]) {
  for (const Option& option : options) WriteOption(key, s, option);
}

// The signed angle, in degrees, by which the matrix turns the x axis about z.
double RotationDegrees(const Bentley::RotMatrix& matrix) {
  // atan2 of the first column's y over its x gives -180 to 180 degrees; a quarter turn, with
  // form3d[1][0] = 1 and form3d[0][0] = 0, gives 90 before rounding.
  return RoundRecoveredDegrees(RadToDeg(std::atan2(matrix.form3d[1][0], matrix.form3d[0][0])));
}

}  // namespace

std::wstring ChooseOptionsKey(int functionState) {
  // The registry root is set before any read, so the keys below resolve under it.
  SetNorvoRegistryRoot();
  // Editing reads the current options unless UseGlobalOption is set. Creating reads the auto key
  // only when auto-loading is on and a template file is named. Every other case reads the base
  // key.
  if (functionState == kFuncEdit && CRegistry::ReadInt(kOptionsBaseKey, L"UseGlobalOption", 0) == 0) {
    return kCurrentOptionsKey;
  }
  if (functionState == kFuncCreate && CRegistry::ReadInt(kOptionsBaseKey, L"AutoLoadOptTemplate", 0) != 0 &&
      !CRegistry::ReadString(kOptionsBaseKey, L"TessarineOptFile", L"").empty()) {
    return kAutoOptionsKey;
  }
  return kOptionsBaseKey;
}

bool IsActiveLevelOption(const std::wstring& text) {
  const std::wstring trimmed = Trim(text);
  return trimmed.empty() || trimmed.find(L'*') != std::wstring::npos;
}

void LoadLevelOption(std::wstring& nameField, std::uint32_t& levelId, const std::wstring& key,
                     const std::wstring& valueName) {
  const std::wstring text = Trim(CRegistry::ReadString(key, valueName, L""));
  // An empty text, or one holding "*", means the active level, and the name field then takes that
  // level's name.
  if (IsActiveLevelOption(text)) {
    levelId = GetActiveLevelId();
    nameField = GetLevelName(levelId).substr(0, kLevelNameMax);
    return;
  }
  nameField = text.substr(0, kLevelNameMax);
  // The name is kept as read (trimmed and cut) and GetOrCreateLevel sets the id from it.
  GetOrCreateLevel(levelId, nameField);
}

void LoadOptions() {
  const int state = GetFunctionState();
  // Updating a table does not read registry options; the setup keeps what it holds.
  if (state == kFuncUpdate) return;
  const std::wstring key = ChooseOptionsKey(state);
  TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr) return;
  TessarineSetup& s = *setup;

  // Flags and levels come first. TextWFactor, LeftMargin and TopMargin always come from the base
  // key, whichever key was chosen.
  ReadOptions(key, s, kFlags);
  ReadOptions(key, s, kLevels);
  // ImportObj is taken unchecked, 255 when missing.
  s.ImportObj = CRegistry::ReadInt(key, L"ImportObj", 255);
  ReadOptions(key, s, kIntegers);
  ReadOptions(key, s, kScales);
  s.TextWFactor = ReadCheckedDouble(kOptionsBaseKey, L"TextWFactor", L"0.9", IsUsableWidthFactor);

  // A refused rotation falls back to 0 degrees about z.
  const double degrees = ReadCheckedDouble(key, L"RotationDegree", L"0", IsUsableDegrees);
  s.RotationMatrix = Bentley::RotMatrix::FromAxisAndRotationAngle(kZAxis, DegToRad(degrees));
  // A margin is checked after conversion from master units to UORs; the fallback "3" is converted
  // without that check.
  auto margin = [](double masterUnits) { return IsUsableLength(MasterUnitsToUors(masterUnits)); };
  s.LeftMargin = MasterUnitsToUors(ReadCheckedDouble(kOptionsBaseKey, L"LeftMargin", L"3", margin));
  s.TopMargin = MasterUnitsToUors(ReadCheckedDouble(kOptionsBaseKey, L"TopMargin", L"3", margin));

  s.OnlyPrintArea = CRegistry::ReadInt(key, L"OnlyPrintArea", 0) != 0 ? 1 : 0;
  ReadOptions(key, s, kLists);
}

void SaveCurrentOptions(const CXlsLinkInfo* link) {
  const TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr) return;
  SetNorvoRegistryRoot();
  const std::wstring key = kCurrentOptionsKey;
  const int state = GetFunctionState();
  // Creating writes nothing, though the registry root has already been set above.
  if (state == kFuncCreate) return;
  const TessarineSetup& s = *setup;

  CRegistry::WriteInt(key, L"ImportObj", s.ImportObj);
  CRegistry::WriteInt(key, L"OnlyPrintArea", s.OnlyPrintArea != 0 ? 1 : 0);
  // In any other non-edit state only ImportObj and OnlyPrintArea are stored.
  if (state != kFuncEdit) return;

  if (link != nullptr) {
    // A non-empty range without "$" counts as a range name: "Prices" gives 1 and "$A$1:$C$4" gives
    // 0.
    const bool rangeName = !link->m_range.empty() && link->m_range.find(L'$') == std::wstring::npos;
    CRegistry::WriteInt(key, L"UseRangeName", rangeName ? 1 : 0);
  }
  // TextWFactor and the margins are read but never written back here.
  WriteOptions(key, s, kLevels);
  WriteOptions(key, s, kScales);
  WriteOptions(key, s, kIntegers);
  WriteOptions(key, s, kFlags);
  // The rotation is stored as degrees recovered from the matrix, and LoadOptions rebuilds the
  // matrix from that number.
  CRegistry::WriteString(key, L"RotationDegree", FormatRegistryDouble(RotationDegrees(s.RotationMatrix)));
  WriteOptions(key, s, kLists);
}
