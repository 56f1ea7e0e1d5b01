#include "app/link/OptionsRegistry.h"

#include "app/link/RegistryDouble.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/Levels.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/table/XlsLinkInfo.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "common/CRegistry.h"
#include "common/WhiteSpace.h"

#include <cmath>

namespace {

constexpr std::size_t kLevelNameMax = 512;
constexpr std::size_t kFontSizesMax = 4096;
constexpr std::size_t kSizeListMax = 2048;
constexpr int kZAxis = 2;

std::uint8_t ReadFlag(const std::wstring& key, const wchar_t* name, int fallback) {
  return CRegistry::ReadInt(key, name, fallback) != 0 ? 1 : 0;
}

double ReadDouble(const std::wstring& key, const wchar_t* name, const wchar_t* fallback) {
  return ReadRegistryDouble(CRegistry::ReadString(key, name, fallback));
}

double ReadScale(const std::wstring& key, const wchar_t* name) {
  return ReadRegistryScale(CRegistry::ReadString(key, name, L"1.0"), kDefaultScaleValue);
}

std::wstring ReadCut(const std::wstring& key, const wchar_t* name, std::size_t limit) {
  return CRegistry::ReadString(key, name, L"").substr(0, limit);
}

void WriteFlag(const std::wstring& key, const wchar_t* name, std::uint8_t value) {
  CRegistry::WriteInt(key, name, value != 0 ? 1 : 0);
}

void WriteDouble(const std::wstring& key, const wchar_t* name, double value) {
  CRegistry::WriteString(key, name, FormatRegistryDouble(value));
}

struct LevelOption {
  const wchar_t* valueName;
  std::wstring TessarineSetup::*name;
  std::uint32_t TessarineSetup::*id;
};

constexpr LevelOption kLevelOptions[] = {
    {L"BorderLevel", &TessarineSetup::BorderLevel, &TessarineSetup::BorderLevelId},
    {L"MediumBorderLevel", &TessarineSetup::MediumBorderLevel, &TessarineSetup::MediumBorderLevelId},
    {L"ThickBorderLevel", &TessarineSetup::ThickBorderLevel, &TessarineSetup::ThickBorderLevelId},
    {L"TextLevel", &TessarineSetup::TextLevel, &TessarineSetup::TextLevelId},
    {L"BoldTextLevel", &TessarineSetup::BoldTextLevel, &TessarineSetup::BoldTextLevelId},
    {L"ItalicTextLevel", &TessarineSetup::ItalicTextLevel, &TessarineSetup::ItalicTextLevelId},
    {L"AutoShapeLevel", &TessarineSetup::AutoShapeLevel, &TessarineSetup::AutoShapeLevelId},
    {L"PatternLevel", &TessarineSetup::PatternLevel, &TessarineSetup::PatternLevelId},
};

// The signed angle, in degrees, by which the matrix turns the x axis about z.
double RotationDegrees(const Bentley::RotMatrix& matrix) {
  return RoundRecoveredDegrees(RadToDeg(std::atan2(matrix.form3d[1][0], matrix.form3d[0][0])));
}

}  // namespace

std::wstring ChooseOptionsKey(int functionState) {
  SetNorvoRegistryRoot();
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
  if (IsActiveLevelOption(text)) {
    levelId = GetActiveLevelId();
    nameField = GetLevelName(levelId).substr(0, kLevelNameMax);
    return;
  }
  nameField = text.substr(0, kLevelNameMax);
  GetOrCreateLevel(levelId, nameField);
}

void LoadOptions() {
  const int state = GetFunctionState();
  if (state == kFuncUpdate) return;
  const std::wstring key = ChooseOptionsKey(state);
  TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr) return;
  TessarineSetup& s = *setup;

  s.SplitRowsToColumns = ReadFlag(key, L"SplitRowsToColumns", 0);
  s.BorderOnOneLevel = ReadFlag(key, L"BorderOnOneLevel", s.BorderOnOneLevel);
  s.TextOnOneLevel = ReadFlag(key, L"TextOnOneLevel", s.TextOnOneLevel);
  for (const auto& level : kLevelOptions) LoadLevelOption(s.*level.name, s.*level.id, key, level.valueName);

  s.LineClrOpt = CRegistry::ReadInt(key, L"LineClrOpt", 1);
  s.TextClrOpt = CRegistry::ReadInt(key, L"TextClrOpt", 1);
  s.UseFontOpt = ReadFlag(key, L"UseFontOpt", 1);
  s.ImportObj = CRegistry::ReadInt(key, L"ImportObj", 255);

  s.ThinColorIndex = CRegistry::ReadInt(key, L"ThinColorIndex", s.ThinColorIndex);
  s.MediumColorIndex = CRegistry::ReadInt(key, L"MediumColorIndex", s.MediumColorIndex);
  s.ThickColorIndex = CRegistry::ReadInt(key, L"ThickColorIndex", s.ThickColorIndex);
  s.RegularColorIndex = CRegistry::ReadInt(key, L"RegularColorIndex", s.RegularColorIndex);
  s.BoldColorIndex = CRegistry::ReadInt(key, L"BoldColorIndex", s.BoldColorIndex);

  s.CellScaleIndex = CRegistry::ReadInt(key, L"CellScaleIndex", 1);
  s.CellDrawingUnits = ReadScale(key, L"CellDrawingUnits");
  s.CellExcelPoints = ReadScale(key, L"CellExcelPoints");
  s.CellScaleOpt = CRegistry::ReadInt(key, L"CellScaleOpt", 1);
  s.FontScaleIndex = CRegistry::ReadInt(key, L"FontScaleIndex", 1);
  s.FontDrawingUnits = ReadScale(key, L"FontDrawingUnits");
  s.FontExcelPoints = ReadScale(key, L"FontExcelPoints");
  s.FontScaleOpt = CRegistry::ReadInt(key, L"FontScaleOpt", 0);

  s.TextWFactor = ReadDouble(kOptionsBaseKey, L"TextWFactor", L"0.9");

  s.BorderThinWeight = CRegistry::ReadInt(key, L"BorderThinWeight", s.BorderThinWeight);
  s.BorderMediumWeight = CRegistry::ReadInt(key, L"BorderMediumWeight", s.BorderMediumWeight);
  s.BorderThickWeight = CRegistry::ReadInt(key, L"BorderThickWeight", s.BorderThickWeight);
  s.DefaultTextWeight = CRegistry::ReadInt(key, L"DefaultTextWeight", s.DefaultTextWeight);
  s.BoldLineWeight = CRegistry::ReadInt(key, L"BoldLineWeight", s.BoldLineWeight);

  const double degrees = ReadDouble(key, L"RotationDegree", L"0");
  s.RotationMatrix = Bentley::RotMatrix::FromAxisAndRotationAngle(kZAxis, DegToRad(degrees));

  s.LeftMargin = MasterUnitsToUors(ReadDouble(kOptionsBaseKey, L"LeftMargin", L"3"));
  s.TopMargin = MasterUnitsToUors(ReadDouble(kOptionsBaseKey, L"TopMargin", L"3"));

  s.OnlyPrintArea = ReadFlag(key, L"OnlyPrintArea", 0);

  s.FontSizes = ReadCut(key, L"FontSizes", kFontSizesMax);
  s.ColumnWidths = ReadCut(key, L"ColumnWidths", kSizeListMax);
  s.RowHeights = ReadCut(key, L"RowHeights", kSizeListMax);
}

void SaveCurrentOptions(const CXlsLinkInfo* link) {
  const TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr) return;
  SetNorvoRegistryRoot();
  const std::wstring key = kCurrentOptionsKey;
  const int state = GetFunctionState();
  if (state == kFuncCreate) return;
  const TessarineSetup& s = *setup;

  CRegistry::WriteInt(key, L"ImportObj", s.ImportObj);
  WriteFlag(key, L"OnlyPrintArea", s.OnlyPrintArea);
  if (state != kFuncEdit) return;

  if (link != nullptr) {
    const bool rangeName = !link->m_range.empty() && link->m_range.find(L'$') == std::wstring::npos;
    CRegistry::WriteInt(key, L"UseRangeName", rangeName ? 1 : 0);
  }
  for (const auto& level : kLevelOptions) CRegistry::WriteString(key, level.valueName, s.*level.name);

  WriteDouble(key, L"CellExcelPoints", s.CellExcelPoints);
  WriteDouble(key, L"CellDrawingUnits", s.CellDrawingUnits);
  CRegistry::WriteInt(key, L"CellScaleIndex", s.CellScaleIndex);
  CRegistry::WriteInt(key, L"CellScaleOpt", s.CellScaleOpt);
  WriteDouble(key, L"FontExcelPoints", s.FontExcelPoints);
  WriteDouble(key, L"FontDrawingUnits", s.FontDrawingUnits);
  CRegistry::WriteInt(key, L"FontScaleIndex", s.FontScaleIndex);
  CRegistry::WriteInt(key, L"FontScaleOpt", s.FontScaleOpt);

  CRegistry::WriteInt(key, L"LineClrOpt", s.LineClrOpt);
  CRegistry::WriteInt(key, L"TextClrOpt", s.TextClrOpt);
  CRegistry::WriteInt(key, L"ThinColorIndex", s.ThinColorIndex);
  CRegistry::WriteInt(key, L"MediumColorIndex", s.MediumColorIndex);
  CRegistry::WriteInt(key, L"ThickColorIndex", s.ThickColorIndex);
  CRegistry::WriteInt(key, L"RegularColorIndex", s.RegularColorIndex);
  CRegistry::WriteInt(key, L"BoldColorIndex", s.BoldColorIndex);

  WriteFlag(key, L"UseFontOpt", s.UseFontOpt);
  WriteFlag(key, L"BorderOnOneLevel", s.BorderOnOneLevel);
  WriteFlag(key, L"TextOnOneLevel", s.TextOnOneLevel);
  WriteFlag(key, L"SplitRowsToColumns", s.SplitRowsToColumns);

  CRegistry::WriteInt(key, L"BorderThinWeight", s.BorderThinWeight);
  CRegistry::WriteInt(key, L"BorderMediumWeight", s.BorderMediumWeight);
  CRegistry::WriteInt(key, L"BorderThickWeight", s.BorderThickWeight);
  CRegistry::WriteInt(key, L"DefaultTextWeight", s.DefaultTextWeight);
  CRegistry::WriteInt(key, L"BoldLineWeight", s.BoldLineWeight);

  WriteDouble(key, L"RotationDegree", RotationDegrees(s.RotationMatrix));

  CRegistry::WriteString(key, L"FontSizes", s.FontSizes);
  CRegistry::WriteString(key, L"RowHeights", s.RowHeights);
  CRegistry::WriteString(key, L"ColumnWidths", s.ColumnWidths);
}
