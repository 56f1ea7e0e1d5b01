/*
 * Maintains an Excel font map whose entries pair an Excel font and style name with a MicroStation
 * font's name, number and kind, matched without case. FontStyleName supplies the style text, so
 * AddFontToMap and LookupMsFont key entries the same way. FontDisplayName and ParseFontDisplayName
 * turn an entry's font into kind-prefixed text and back, and parsing looks the number up again
 * with GetFontNumberByName. FillFontMap uses these pieces to complete a table's map from a source
 * map.
 */
#include "app/model/fonts/FontMap.h"

#include "app/model/fonts/FontLookup.h"
#include "common/NoCase.h"

namespace {

struct DisplayPrefix {
  const wchar_t* prefix;
  std::int32_t kind;
};

constexpr DisplayPrefix kPrefixes[] = {
    {L"(DGN) ", kFontKindRsc},
    {L"(SHX) ", kFontKindShx},
    {L"(TrueType) ", kFontKindTrueType},
};

bool IsPair(const ExcelFontMap& entry, const std::wstring& excelFont, const std::wstring& style) {
  return CompareNoCase(entry.m_excelFont, excelFont) == 0 && CompareNoCase(entry.m_excelStyle, style) == 0;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  // Only the leading part is compared, so "(dgn) Arial" matches the "(DGN) " prefix.
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace

std::wstring FontStyleName(bool bold, bool italic) {
  if (bold && italic) return L"Bold Italic";
  if (bold) return L"Bold";
  if (italic) return L"Italic";
  return L"Regular";
}

void AddFontToMap(ExcelFontMapArray& map, const std::wstring& excelFont, bool bold, bool italic) {
  const std::wstring style = FontStyleName(bold, italic);
  // A pair that is already present, in any letter case, is not added a second time.
  if (FindFontMapEntry(map, excelFont, style) >= 0) return;
  ExcelFontMap entry;
  entry.m_excelFont = excelFont;
  entry.m_excelStyle = style;
  map.m_entries.push_back(std::move(entry));
}

int FindFontMapEntry(const ExcelFontMapArray& map, const std::wstring& excelFont, const std::wstring& style) {
  const auto& entries = map.m_entries;
  if (entries.empty()) return -1;
  std::size_t front = 0;
  std::size_t back = entries.size() - 1;
  // With 4 entries the scan checks 0 and 3, then 1 and 2, then stops because front has passed
  // back. With 3 entries it checks 0 and 2, then 1 just once, because back equals front. The back
  // == 0 test keeps back from wrapping below zero on a one-entry map.
  while (front <= back) {
    if (IsPair(entries[front], excelFont, style)) return static_cast<int>(front);
    if (back != front && IsPair(entries[back], excelFont, style)) return static_cast<int>(back);
    if (back == 0) break;
    ++front;
    --back;
  }
  return -1;
}

std::int32_t GetMappedFontNumber(const ExcelFontMapArray& map, const std::wstring& excelFont,
                                 const std::wstring& style) {
  for (const auto& entry : map.m_entries) {
    if (IsPair(entry, excelFont, style)) return entry.m_msFontNumber;
  }
  return -1;
}

std::int32_t LookupMsFont(const ExcelFontMapArray& map, const std::wstring& excelFont, bool bold,
                          bool italic) {
  return GetMappedFontNumber(map, excelFont, FontStyleName(bold, italic));
}

void FindFontMapping(const ExcelFontMapArray& map, const std::wstring& excelFont, const std::wstring& style,
                     std::wstring& name, std::int32_t& number, std::int32_t& kind) {
  // Searches from the end, so the last matching entry wins, while GetMappedFontNumber returns the
  // first.
  for (auto it = map.m_entries.rbegin(); it != map.m_entries.rend(); ++it) {
    if (IsPair(*it, excelFont, style)) {
      name = it->m_msFontName;
      number = it->m_msFontNumber;
      kind = it->m_fontKind;
      return;
    }
  }
}

std::wstring FontDisplayName(const ExcelFontMap& entry) {
  // Any kind other than RSC or SHX is shown as TrueType.
  const wchar_t* prefix = L"(TrueType) ";
  if (entry.m_fontKind == kFontKindRsc) prefix = L"(DGN) ";
  if (entry.m_fontKind == kFontKindShx) prefix = L"(SHX) ";
  return prefix + entry.m_msFontName;
}

void ParseFontDisplayName(ExcelFontMap& entry, const std::wstring& displayName) {
  if (displayName.empty()) return;
  for (const auto& p : kPrefixes) {
    const std::wstring prefix(p.prefix);
    if (StartsWithNoCase(displayName, prefix)) {
      // The text after the prefix, spaces included, becomes the font name. Its number is looked up
      // again in the active design file and is -1 when that file has no such font.
      entry.m_msFontName = displayName.substr(prefix.size());
      entry.m_fontKind = p.kind;
      entry.m_msFontNumber = GetFontNumberByName(entry.m_msFontName, p.kind);
      return;
    }
  }
  // The active font text sets only the number; the name and kind keep whatever the entry had.
  if (CompareNoCase(displayName, kActiveFontDisplayName) == 0) entry.m_msFontNumber = GetActiveFontNumber();
}

void FillFontMap(ExcelFontMapArray& tableMap, const ExcelFontMapArray& sourceMap,
                 const std::wstring& defaultDisplayName) {
  for (auto& entry : tableMap.m_entries) {
    std::wstring name;
    std::int32_t number = -1;
    std::int32_t kind = kFontKindTrueType;
    FindFontMapping(sourceMap, entry.m_excelFont, entry.m_excelStyle, name, number, kind);
    // A source mapping counts only if it has a name and a number of 0 or more. The -1 default
    // stays when no source entry matches.
    if (!name.empty() && number >= 0) {
      entry.m_msFontName = name;
      entry.m_msFontNumber = number;
      entry.m_fontKind = kind;
    } else if (entry.m_msFontName.empty() || entry.m_msFontNumber < 0) {
      ParseFontDisplayName(entry, defaultDisplayName);
    }
  }
}
