/*
 * Looks fonts up in the active design file through the platform's font manager and font number
 * map. It maps a number to a font, a name and kind to a number, and the known font list to entries
 * of an ExcelFontMapArray. Every lookup goes through the active model ref, and the helpers return
 * null when there is none. AssignActiveFont reads the active font parameter and copies that font's
 * name and kind into an entry.
 */
#include "app/model/fonts/FontLookup.h"

#include "common/NoCase.h"

#include <DgnPlatform/DgnFile.h>
#include <Mstn/ActiveParams.h>
#include <Mstn/ISessionMgr.h>
#include <Mstn/MdlApi/mssystem.fdf>

using namespace Bentley::DgnPlatform;
using Bentley::MstnPlatform::ActiveParams;
using Bentley::MstnPlatform::ISessionMgr;

namespace {

// RSC, TrueType and SHX fonts: the kinds MicroStation draws text in.
constexpr auto kDrawableFonts = static_cast<DgnFontFilter>(11);
// Sort key passed to the font list's Sort in GetKnownFonts.
constexpr int kSortByName = 0;
// Capability ids checked with mdlCapability_isEnabled to decide whether GetKnownFonts lists SHX
// and TrueType fonts.
constexpr int kCapabilityShxFonts = 134;
constexpr int kCapabilityTrueTypeFonts = 135;

DgnModelRefP ActiveModelRef() {
  return ISessionMgr::GetActiveDgnModelRefP();
}

}  // namespace

DgnFontCP GetFontByNumber(std::uint32_t number, DgnModelRefP modelRef) {
  return modelRef != nullptr ? DgnFontManager::GetFontByNumber(number, modelRef) : nullptr;
}

DgnFontNumMapP GetFontNumMap(DgnModelRefP modelRef) {
  return modelRef != nullptr ? DgnFontManager::GetDgnFontMapP(modelRef) : nullptr;
}

std::int32_t GetFontNumberByName(const std::wstring& name, std::int32_t kind) {
  DgnFontNumMapP map = GetFontNumMap(ActiveModelRef());
  if (map == nullptr) return -1;
  Bentley::UInt32 number = 0;
  // First path: the map already finds a drawable font of that name. The requested kind is not
  // checked here.
  if (DgnFontCP numbered = map->FindFont(name.c_str(), kDrawableFonts); numbered != nullptr) {
    if (map->GetFontNumber(number, *numbered, false) == Bentley::SUCCESS)
      return static_cast<std::int32_t>(number);
  }
  DgnFontListPtr known = DgnFontList::Create(nullptr, kDrawableFonts);
  if (!known.IsValid()) return -1;
  std::int32_t found = -1;
  for (DgnFontCP font : *known) {
    if (font == nullptr || !font->IsValid()) continue;
    // GetFontNumber runs, with true, for every valid font before the name test, so the loop
    // continues past a match. A matching font for which this call fails is skipped.
    if (map->GetFontNumber(number, *font, true) != Bentley::SUCCESS) continue;
    // found < 0 keeps only the first match. Names compare without case, and the kind is compared
    // through the font type's number.
    if (found < 0 && static_cast<std::int32_t>(font->GetType()) == kind &&
        EqualsNoCase(font->GetName(), name)) {
      found = static_cast<std::int32_t>(number);
    }
  }
  return found;
}

int GetFontNameByNumber(std::uint16_t number, std::wstring& name, std::int32_t& kind) {
  if (DgnFontCP font = GetFontByNumber(number, ActiveModelRef()); font != nullptr) {
    kind = static_cast<std::int32_t>(font->GetType());
    name = font->GetName();
  }
  // The result depends on name, not on the lookup. An unknown number leaves name and kind
  // untouched, so a name the caller already held still yields 1.
  return name.empty() ? 0 : 1;
}

void AssignActiveFont(ExcelFontMap& entry) {
  entry.m_msFontNumber = GetActiveFontNumber();
  // Name and kind keep their old values when the active font number has no font.
  GetFontNameByNumber(static_cast<std::uint16_t>(entry.m_msFontNumber), entry.m_msFontName, entry.m_fontKind);
}

void GetKnownFonts(ExcelFontMapArray& fonts) {
  DgnFontListPtr known = DgnFontList::Create(nullptr, kDrawableFonts);
  if (!known.IsValid()) return;
  known->Sort(kSortByName);
  const bool trueType = mdlCapability_isEnabled(kCapabilityTrueTypeFonts);
  const bool shx = mdlCapability_isEnabled(kCapabilityShxFonts);
  for (DgnFontCP font : *known) {
    if (font == nullptr || !font->IsValid()) continue;
    // Fonts of a kind whose capability is off are left out of the list.
    if (font->GetType() == DgnFontType::TrueType && !trueType) continue;
    if (font->GetType() == DgnFontType::Shx && !shx) continue;
    ExcelFontMap entry;
    entry.m_msFontName = font->GetName();
    entry.m_fontKind = static_cast<std::int32_t>(font->GetType());
    fonts.m_entries.push_back(std::move(entry));
  }
}

std::int32_t GetActiveFontNumber() {
  Bentley::UInt32 font = 0;
  ActiveParams::GetValue(font, Bentley::MstnPlatform::ACTIVEPARAM_FONT);
  return static_cast<std::int32_t>(font);
}

bool IsKnownFontNumber(std::int32_t number) {
  // Negative numbers, such as the -1 of an unmapped entry, are rejected before the cast to
  // unsigned.
  return number >= 0 && GetFontByNumber(static_cast<std::uint32_t>(number), ActiveModelRef()) != nullptr;
}
