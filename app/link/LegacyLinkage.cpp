#include "app/link/LegacyLinkage.h"

#include "app/link/CBase64.h"
#include "app/link/FontMapBlob.h"
#include "app/link/SaveTimeText.h"
#include "app/link/TableCellStore.h"
#include "app/model/CurrentSetup.h"
#include "app/model/Geometry.h"
#include "app/model/Levels.h"
#include "app/model/TessarineSetup.h"
#include "app/model/XlsLinkInfo.h"
#include "common/CStringTokenizer.h"

#include <Mstn/MdlApi/mslinkge.fdf>

#include <climits>
#include <cstdlib>

namespace {

constexpr size_t kLevelNameChars = 512;
constexpr size_t kFontSizesChars = 4096;
constexpr size_t kSizeListChars = 2048;
constexpr size_t kLengthTextChars = 259;

// The integer a text starts with, as the C runtime's _wtoi reads it; 0 when it starts with none.
int WideToInt(const wchar_t* text) {
  const long value = std::wcstol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::wstring BeforeFirstBar(const std::wstring& path) {
  return path.substr(0, path.find(L'|'));
}

std::wstring Cut(const wchar_t* text, size_t maxChars) {
  return std::wstring(text).substr(0, maxChars);
}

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
  if (!tokens.NextToken(token)) return;
  setup.SplitRowsToColumns = WideToInt(token.c_str()) != 0 ? 1 : 0;
  for (double* coordinate : coordinates) {
    if (!tokens.NextToken(token)) return;
    *coordinate = MasterUnitsToUors(std::wcstod(token.c_str(), nullptr));
  }
}

void SetOption(TessarineSetup& s, int key, const wchar_t* text) {
  const int number = WideToInt(text);
  const double real = std::wcstod(text, nullptr);
  const std::uint8_t flag = number != 0 ? 1 : 0;
  switch (key) {
    case 51:
      s.TextWFactor = real;
      break;
    case 52:
      s.CellScaleOpt = number;
      break;
    case 53:
      s.CellScaleIndex = number;
      break;
    case 54:
      s.CellDrawingUnits = real;
      break;
    case 55:
      s.CellExcelPoints = real;
      break;
    case 56:
      s.FontScaleOpt = number;
      break;
    case 57:
      s.FontScaleIndex = number;
      break;
    case 58:
      s.FontDrawingUnits = real;
      break;
    case 59:
      s.FontExcelPoints = real;
      break;
    case 60:
      s.LineClrOpt = number;
      break;
    case 61:
      s.TextClrOpt = number;
      break;
    case 62:
      s.ThinColorIndex = number;
      break;
    case 63:
      s.ThickColorIndex = number;
      break;
    case 64:
      s.RegularColorIndex = number;
      break;
    case 65:
      s.BoldColorIndex = number;
      break;
    case 66:
      s.UseFontOpt = flag;
      break;
    case 67:
      s.ImportObj = number;
      break;
    case 68:
    case 77:
      SetLevelOption(s.BorderLevel, s.BorderLevelId, text);
      break;
    case 69:
      SetLevelOption(s.TextLevel, s.TextLevelId, text);
      break;
    case 70:
      SetLevelOption(s.AutoShapeLevel, s.AutoShapeLevelId, text);
      break;
    case 71:
      SetLevelOption(s.PatternLevel, s.PatternLevelId, text);
      break;
    case 72:
      s.BorderThinWeight = number;
      break;
    case 73:
      s.BorderMediumWeight = number;
      break;
    case 74:
      s.BorderThickWeight = number;
      break;
    case 75:
      s.OnlyPrintArea = flag;
      break;
    case 76:
      s.BorderOnOneLevel = flag;
      break;
    case 78:
      SetLevelOption(s.MediumBorderLevel, s.MediumBorderLevelId, text);
      break;
    case 79:
      SetLevelOption(s.ThickBorderLevel, s.ThickBorderLevelId, text);
      break;
    case 80:
      s.TextOnOneLevel = flag;
      break;
    case 81:
      SetLevelOption(s.BoldTextLevel, s.BoldTextLevelId, text);
      break;
    case 82:
      SetLevelOption(s.ItalicTextLevel, s.ItalicTextLevelId, text);
      break;
    case 83:
      s.DefaultTextWeight = number;
      break;
    case 84:
      s.BoldLineWeight = number;
      break;
    case 85:
      s.MediumColorIndex = number;
      break;
    case 86:
      s.FontSizes = Cut(text, kFontSizesChars);
      break;
    case 87:
      s.ColumnWidths = Cut(text, kSizeListChars);
      break;
    case 88:
      s.RowHeights = Cut(text, kSizeListChars);
      break;
    case legacy_key::kSplitSettings:
      SetSplitSettings(s, text);
      break;
    default:
      break;
  }
}

}  // namespace

int SetOptionFromLinkage(int key, const wchar_t* text) {
  TessarineSetup* setup = GetCurrentSetup();
  if (text == nullptr || setup == nullptr) return 0;
  SetOption(*setup, key, text);
  return 1;
}

bool ReadLegacyLinkages(Bentley::DgnPlatform::ElementHandleCR element, CXlsLinkInfo& link, bool withOptions,
                        std::wstring& saveTimeText) {
  bool found = false;
  Bentley::UInt16 key = 0;
  Bentley::WString text;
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
    if (key >= legacy_key::kRange && key <= legacy_key::kWorksheet) found = true;
    if (withOptions) SetOptionFromLinkage(key, text.c_str());
  }
  return found;
}

int ReadLegacyLinkData(Bentley::DgnPlatform::ElementHandleCR element, CXlsLinkInfo* link, int withOptions) {
  if (link == nullptr) return 0;
  std::wstring saveTimeText;
  const bool found = ReadLegacyLinkages(element, *link, withOptions != 0, saveTimeText);
  link->m_lastSaveTime = SaveTimeFromText(saveTimeText);
  if (withOptions != 0 && IsFontMapSavedToCell()) ReadLegacyFontMap(element);
  return found ? 1 : 0;
}

int ReadLegacyFontMap(Bentley::DgnPlatform::ElementHandleCR element) {
  TessarineSetup* setup = GetCurrentSetup();
  if (!element.IsValid() || setup == nullptr || setup->UseFontOpt != 0) return 0;
  std::vector<BYTE> bytes;
  if (ReadLinkFromStringLinkage(element, bytes, legacy_key::kFontMapLength, legacy_key::kFontMapData) != 0 &&
      !LoadFontMapBlob(bytes, setup->FontMap))
    ReportCorruptFontMap(element);
  return 1;
}

int ReadLinkFromStringLinkage(Bentley::DgnPlatform::ElementHandleCR element, std::vector<BYTE>& bytes,
                              Bentley::UInt16 lengthKey, Bentley::UInt16 dataKey) {
  bytes.clear();
  Bentley::WString lengthText;
  if (mdlLinkage_extractNamedStringLinkageByIndex(lengthText, lengthKey, 0, element) != Bentley::SUCCESS)
    return 0;
  const int length = WideToInt(lengthText.substr(0, kLengthTextChars).c_str());
  if (length < 1) return 0;
  Bentley::WString data;
  if (mdlLinkage_extractNamedStringLinkageByIndex(data, dataKey, 0, element) != Bentley::SUCCESS) return 0;
  return CBase64::decode(data.substr(0, static_cast<size_t>(length)), bytes);
}
