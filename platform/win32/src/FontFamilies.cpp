// The installed font families and their enumeration.

#include <wingdi.h>

#include <algorithm>
#include <string>

#include "standin/Fonts.h"
#include "standin/NoCase.h"

namespace {

// Pairs a GDI character-set value with the script name that Describe copies into elfScript.
struct CharSet {
  BYTE id;
  const wchar_t* script;
};

// Every installed family covers these scripts, as the Windows core fonts do.
constexpr CharSet kCharSets[] = {
    {ANSI_CHARSET, L"Western"},
    {EASTEUROPE_CHARSET, L"Central European"},
    {RUSSIAN_CHARSET, L"Cyrillic"},
    {GREEK_CHARSET, L"Greek"},
};

struct Style {
  const wchar_t* name;
  LONG weight;
  BYTE italic;
};

constexpr Style kStyles[] = {
    {L"Regular", FW_NORMAL, 0},
    {L"Bold", FW_BOLD, 0},
    {L"Italic", FW_NORMAL, 1},
    {L"Bold Italic", FW_BOLD, 1},
};

// Copies at most N-1 characters and fills the rest of the field with NULs, so the field is always
// terminated; for a 32-character field, a 40-character text keeps its first 31.
template <size_t N>
void CopyText(WCHAR (&field)[N], const std::wstring& text) {
  const size_t length = std::min(text.size(), N - 1);
  std::fill(std::copy_n(text.begin(), length, field), field + N, L'\0');
}

// Builds the record one callback receives: the face name is the family, the full name adds the
// style except for Regular ("Arial", "Arial Bold"), and the height is fixed at 16.
ENUMLOGFONTEXW Describe(const std::wstring& family, const CharSet& charSet, const Style& style) {
  ENUMLOGFONTEXW font{};
  font.elfLogFont.lfHeight = 16;
  font.elfLogFont.lfWeight = style.weight;
  font.elfLogFont.lfItalic = style.italic;
  font.elfLogFont.lfCharSet = charSet.id;
  CopyText(font.elfLogFont.lfFaceName, family);
  const std::wstring styleName = style.name;
  CopyText(font.elfFullName, styleName == L"Regular" ? family : family + L" " + styleName);
  CopyText(font.elfStyle, styleName);
  CopyText(font.elfScript, charSet.script);
  return font;
}

}  // namespace

namespace standin {

const std::vector<std::wstring>& InstalledFontFamilies() {
  static const std::vector<std::wstring> families = {
      L"Arial",    L"Arial Narrow", L"Calibri",         L"Cambria", L"Courier New",
      L"Segoe UI", L"Tahoma",       L"Times New Roman", L"Verdana",
  };
  return families;
}

}  // namespace standin

int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam, DWORD) {
  if (hdc == nullptr || lpLogfont == nullptr || lpProc == nullptr) return 0;
  const std::wstring wanted(lpLogfont->lfFaceName,
                            std::find(lpLogfont->lfFaceName, lpLogfont->lfFaceName + LF_FACESIZE, L'\0'));
  // DEFAULT_CHARSET asks for every script; any other value matches only the entry with that id.
  const auto charSetWanted = [&](const CharSet& charSet) {
    return lpLogfont->lfCharSet == DEFAULT_CHARSET || lpLogfont->lfCharSet == charSet.id;
  };
  TEXTMETRICW metrics{16, 13, 3, 2, 0, 7, 16};
  int result = 1;
  for (const std::wstring& family : standin::InstalledFontFamilies()) {
    // Face names match without regard to case.
    if (!wanted.empty() && !standin::EqualNoCase(wanted, family)) continue;
    for (const CharSet& charSet : kCharSets) {
      if (!charSetWanted(charSet)) continue;
      // A family enumeration names each family once per script, in its regular style; naming a
      // family enumerates its styles.
      for (const Style& style : kStyles) {
        const ENUMLOGFONTEXW font = Describe(family, charSet, style);
        result = lpProc(&font.elfLogFont, &metrics, TRUETYPE_FONTTYPE, lParam);
        // A callback returning 0 ends the enumeration at once and 0 is returned; when no face
        // matches, the result stays 1.
        if (result == 0) return 0;
        // Example: an empty name with DEFAULT_CHARSET gives 9 families times 4 scripts, 36 calls;
        // "arial" gives 4 scripts times 4 styles, 16 calls.
        if (wanted.empty()) break;
      }
    }
  }
  return result;
}
