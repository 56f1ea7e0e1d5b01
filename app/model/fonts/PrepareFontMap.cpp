#include "app/model/fonts/PrepareFontMap.h"

#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/FontMapFile.h"
#include "app/model/fonts/FontMapRegistry.h"
#include "app/model/options/OptionRanges.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "app/session/UserMessages.h"
#include "common/CRegistry.h"
#include "common/DoubleCompare.h"

#include <afx.h>

#include <cwchar>
#include <utility>

namespace {

FontMapDialogHook g_fontMapDialog = nullptr;

void ChooseFontsInFontMapDialog(ExcelFontMapArray& tableMap) {
  if (g_fontMapDialog != nullptr) {
    ExcelFontMapArray copy = tableMap;
    g_fontMapDialog(copy);
    tableMap = std::move(copy);
    return;
  }
  ExcelFontMapArray registryMap;
  LoadFontMapFromRegistry(registryMap);
  FillFontMap(tableMap, registryMap, kActiveFontDisplayName);
}

bool FileExists(const std::wstring& path) {
  CFileStatus status;
  return CFile::GetStatus(path, status) != FALSE;
}

// The width factor of a font map file becomes the current setup's. One that reads as 0 (a file
// naming 0, or text that is no number) means the file gives none: the setup keeps its own and
// nothing is said. One that no text can be drawn with (not a number, below 0, beyond any text) is
// said once on the message line, and the setup keeps its own.
void TakeWidthFactor(const ExcelFontMapArray& source, const std::wstring& afmFile) {
  TessarineSetup* current = GetCurrentSetup();
  if (source.m_widthFactor.empty() || current == nullptr) return;
  const double widthFactor = std::wcstod(source.m_widthFactor.c_str(), nullptr);
  if (DoubleEqual(widthFactor, 0.0)) return;
  if (IsUsableWidthFactor(widthFactor)) {
    current->TextWFactor = widthFactor;
    return;
  }
  ShowMessageLine(L"The width factor of the font map file " + afmFile +
                  L" cannot be used; the table keeps its own.");
}

// The source map when no dialog asks and no one font is set for all. A font map file set to load
// by itself is the source, and its width factor becomes the current setup's; a file that cannot
// be read has been reported and gives no font and the default width factor, as a file that names
// none. Without such a file the registry's map is the source.
ExcelFontMapArray LoadSourceFontMap() {
  ExcelFontMapArray source;
  const bool autoLoad = CRegistry::ReadInt(kOptionsBaseKey, L"AutoLoadFontMap", 0) != 0;
  const std::wstring afmFile = CRegistry::ReadString(kOptionsBaseKey, L"TessarineAfmFile", L"");
  if (autoLoad && !afmFile.empty() && FileExists(afmFile)) {
    LoadFontMapFile(source, afmFile, nullptr);
    TakeWidthFactor(source, afmFile);
    return source;
  }
  if (autoLoad && !afmFile.empty()) ShowMessageLine(L"Cannot find the font map file: " + afmFile + L".");
  LoadFontMapFromRegistry(source);
  return source;
}

}  // namespace

FontMapDialogHook SetFontMapDialogHook(FontMapDialogHook hook) {
  const FontMapDialogHook previous = g_fontMapDialog;
  g_fontMapDialog = hook;
  return previous;
}

void PrepareFontMap(CTessarine& table) {
  ExcelFontMapArray& map = table.m_setup.FontMap;
  if (table.m_setup.UseFontOpt != 0) return;
  SetNorvoRegistryRoot();
  if (CRegistry::ReadInt(kOptionsBaseKey, L"ShowFontMap", 1) != 0 && GetFunctionState() != kFuncUpdate) {
    ChooseFontsInFontMapDialog(map);
    return;
  }
  if (CRegistry::ReadInt(kOptionsBaseKey, L"UseSameTextStyle", 0) != 0) {
    std::wstring sameStyle = CRegistry::ReadString(kOptionsBaseKey, L"SameTextStyle", kActiveFontDisplayName);
    if (sameStyle.empty()) sameStyle = kActiveFontDisplayName;
    for (auto& entry : map.m_entries) ParseFontDisplayName(entry, sameStyle);
    return;
  }
  FillFontMap(map, LoadSourceFontMap(), kActiveFontDisplayName);
}
