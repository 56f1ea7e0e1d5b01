/*
 * Stores a font map in the registry as one string value per Excel font and style. Each value is
 * named font*style and holds FontDisplayName's text. Reading parses each value back through
 * ParseFontDisplayName. Writing goes through the Norvo registry root, while reading enumerates the
 * key under HKEY_CURRENT_USER directly.
 */
#include "app/model/fonts/FontMapRegistry.h"

#include "app/model/fonts/FontMap.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"

#include <winreg.h>

#include <vector>

namespace {
constexpr wchar_t kFontMapSection[] = L"TessarineMS\\FontMap";
constexpr wchar_t kFontMapPath[] = L"Software\\Norvo\\TessarineMS\\FontMap";
}  // namespace

void WriteFontMapRegistryValue(const std::wstring& excelFont, const std::wstring& style,
                               const std::wstring& displayName) {
  if (excelFont.empty() || style.empty() || displayName.empty()) return;
  SetNorvoRegistryRoot();
  CRegistry::WriteString(kFontMapSection, excelFont + L"*" + style, displayName);
}

void SaveFontMapToRegistry(const ExcelFontMapArray& map) {
  for (const auto& entry : map.m_entries) {
    WriteFontMapRegistryValue(entry.m_excelFont, entry.m_excelStyle, FontDisplayName(entry));
  }
}

void LoadFontMapFromRegistry(ExcelFontMapArray& map) {
  map.m_entries.clear();
  std::vector<std::wstring> names;
  std::vector<std::wstring> values;
  CRegistry::Enumerate(HKEY_CURRENT_USER, kFontMapPath, false, names, values);
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    // The name splits at its first star, so "Arial*Bold" gives font Arial and style Bold. A name
    // without a star is skipped.
    const auto star = names[i].find(L'*');
    if (star == std::wstring::npos) continue;
    ExcelFontMap entry;
    entry.m_excelFont = names[i].substr(0, star);
    entry.m_excelStyle = names[i].substr(star + 1);
    ParseFontDisplayName(entry, values[i]);
    // Only pairs whose value parsed to a named font with a number are kept. That drops fonts
    // missing from the active design file, and the active font text, which sets no name on a fresh
    // entry.
    if (!entry.m_excelFont.empty() && !entry.m_excelStyle.empty() && !entry.m_msFontName.empty() &&
        entry.m_msFontNumber >= 0) {
      map.m_entries.push_back(std::move(entry));
    }
  }
}
