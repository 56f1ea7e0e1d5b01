#include "GlobalOptions.h"

#include <standin/NoCase.h>
#include <windows.h>

#include <algorithm>
#include <iterator>

#include "CommandLineText.h"

namespace tsim::host {
namespace {

// The values under the options key that Tessarine or its add-in reads as a number: the table
// options of the options sheet's pages, the font map and update settings, the session's function
// state and the add-in's own settings. A text option (a level, a scale, a list) is no number, and
// a value nothing reads changes nothing.
constexpr const wchar_t* kNames[] = {
    L"ActivePageIndex",   L"AutoLoadFontMap",    L"AutoLoadOptTemplate", L"AutoUpdateAll",
    L"BoldColorIndex",    L"BoldLineWeight",     L"BorderMediumWeight",  L"BorderOnOneLevel",
    L"BorderThickWeight", L"BorderThinWeight",   L"CellScaleIndex",      L"CellScaleOpt",
    L"DefaultTextWeight", L"FontScaleIndex",     L"FontScaleOpt",        L"FuncState",
    L"ImportObj",         L"LineClrOpt",         L"LinkPathType",        L"MediumColorIndex",
    L"OnlyPrintArea",     L"RegularColorIndex",  L"SaveFontMapToCell",   L"SaveLatestFolder",
    L"ShowFontMap",       L"SplitRowsToColumns", L"SupportRibbon",       L"TextClrOpt",
    L"TextOnOneLevel",    L"ThickColorIndex",    L"ThinColorIndex",      L"UseFontOpt",
    L"UseGlobalOption",   L"UseRangeName",       L"UseSameTextStyle",
};

}  // namespace

bool IsGlobalOption(const std::wstring& name) {
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [&](const wchar_t* known) { return standin::EqualNoCase(known, name); });
}

std::string GlobalOptionNames() {
  std::string names;
  for (const wchar_t* name : kNames) {
    if (!names.empty()) names += ", ";
    names += Utf8(name);
  }
  return names;
}

bool SetGlobalOption(const std::wstring& name, unsigned long value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Norvo\\TessarineMS", 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  const DWORD data = static_cast<DWORD>(value);
  const LSTATUS status =
      RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

}  // namespace tsim::host
