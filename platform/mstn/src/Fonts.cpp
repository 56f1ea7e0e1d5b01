/*
 * Keeps one process-wide registry of fonts in KnownFonts. Its installed set starts as the built-in
 * fonts plus the system font families, grows or changes through InstallFont, and returns to its
 * start through ResetKnownFonts. Each file's DgnFontNumMap maps font numbers to font pointers
 * taken from the same registry. Lookups by name ignore case and are limited by a type filter.
 * Sorting is by name, then by type.
 */
#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>

#include <standin/NoCase.h>
#include "DgnPlatform/DgnFile.h"
#include "DgnPlatform/DgnFontManager.h"
#include "Session.h"
#include "standin/Fonts.h"
#include "text/FontFace.h"
#include "text/KeptFonts.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

// The fonts of the process: every font ever installed or asked for is kept once and stays alive,
// so that font pointers held by lists, design files and run properties stay valid after the
// installed set is reset.
struct KnownFonts {
  // A deque never moves its elements on push_back, so every pointer handed out stays valid.
  std::deque<DgnFont> all;
  // The hash is of the name as written, so names differing only in case fall under different keys
  // and are kept as separate fonts.
  std::unordered_multimap<size_t, DgnFontCP> byName;  // by the hash of the exact name
  // The installed set that ResetKnownFonts restores.
  std::vector<DgnFontCP> start;
  std::vector<DgnFontCP> installed;

  KnownFonts() {
    struct Start {
      WCharCP name;
      DgnFontType type;
    };
    Start const fonts[] = {
        {L"STANDARD", DgnFontType::Rsc}, {L"ENGINEERING", DgnFontType::Rsc}, {L"WORKING", DgnFontType::Rsc},
        {L"romans", DgnFontType::Shx},   {L"simplex", DgnFontType::Shx},     {L"txt", DgnFontType::Shx},
    };
    for (auto const& font : fonts) start.push_back(Keep(DgnFont(font.name, font.type, true)));
    // MicroStation offers the TrueType fonts installed in Windows.
    for (std::wstring const& family : standin::InstalledFontFamilies())
      start.push_back(Keep(DgnFont(family.c_str(), DgnFontType::TrueType, true)));
    installed = start;
  }

  // Returns the kept font equal to `font`, or appends a new one and indexes it.
  DgnFontCP Keep(DgnFont const& font) {
    size_t key = std::hash<std::wstring_view>{}(font.GetName());
    auto [first, last] = byName.equal_range(key);
    for (auto at = first; at != last; ++at)
      if (*at->second == font) return at->second;
    all.push_back(font);
    DgnFontCP kept = &all.back();
    byName.emplace(key, kept);
    return kept;
  }
};

KnownFonts& Known() {
  static KnownFonts fonts;
  return fonts;
}

bool SameFont(DgnFont const& a, DgnFont const& b) {
  // Looser than Keep's match: names compare without case, so "romans" and "ROMANS" of one type
  // count as the same font when installing or numbering.
  return a.GetType() == b.GetType() && standin::EqualNoCase(a.GetName(), b.GetName());
}

}  // namespace

bool FontFilterAccepts(DgnFontFilter filter, DgnFontType type) {
  auto bits = static_cast<UInt32>(filter);
  switch (type) {
    case DgnFontType::Rsc:
      // Any nonzero result of the mask converts to true.
      return bits & static_cast<UInt32>(DgnFontFilter::Rsc);
    case DgnFontType::TrueType:
      return bits & static_cast<UInt32>(DgnFontFilter::TrueType);
    case DgnFontType::Shx:
      // A Shx font passes when either the Shx bit or the ShxBig bit is set.
      return bits & (static_cast<UInt32>(DgnFontFilter::Shx) | static_cast<UInt32>(DgnFontFilter::ShxBig));
    case DgnFontType::None:
      break;
  }
  return false;
}

DgnFontNumMap::DgnFontNumMap() {
  // Every map starts with number 0 mapped to STANDARD.
  m_entries.push_back(Entry{0, Known().Keep(DgnFont(L"STANDARD", DgnFontType::Rsc))});
}

DgnFontCP DgnFontNumMap::FindFontByNumber(UInt32 number) const {
  for (auto const& entry : m_entries)
    if (entry.number == number) return entry.font;
  return nullptr;
}

DgnFontCP DgnFontNumMap::FindFont(WCharCP name, DgnFontFilter filter) const {
  if (!name) return nullptr;
  for (auto const& entry : m_entries)
    if (FontFilterAccepts(filter, entry.font->GetType()) && standin::EqualNoCase(entry.font->GetName(), name))
      return entry.font;
  return nullptr;
}

StatusInt DgnFontNumMap::GetFontNumber(UInt32& number, DgnFontCR font, bool createIfNotFound) {
  // Matched with SameFont, so a font differing only in name case reuses the existing number.
  for (auto const& entry : m_entries)
    if (SameFont(*entry.font, font)) {
      number = entry.number;
      return SUCCESS;
    }
  if (!createIfNotFound) return ERROR;
  UInt32 highest = 0;
  // A new number is one above the highest in use: with entries 0 and 5, the next font gets 6.
  for (auto const& entry : m_entries) highest = std::max(highest, entry.number);
  m_entries.push_back(Entry{highest + 1, Known().Keep(font)});
  number = highest + 1;
  return SUCCESS;
}

bool DgnFontNumMap::AddEntry(UInt32 number, DgnFontCR font) {
  // A number already in use is refused. The font is not checked, so one font can appear under two
  // numbers.
  if (FindFontByNumber(number)) return false;
  m_entries.push_back(Entry{number, Known().Keep(font)});
  return true;
}

RefCountedPtr<DgnFontList> DgnFontList::Create(DgnFileP file, DgnFontFilter filter) {
  auto list = std::make_shared<DgnFontList>();
  // With a file, the list holds the file's mapped fonts in map order; without one, it holds the
  // installed set.
  if (file) {
    for (auto const& entry : file->GetDgnFontMap().GetEntries())
      if (FontFilterAccepts(filter, entry.font->GetType())) list->m_fonts.push_back(entry.font);
  } else {
    for (DgnFontCP font : Known().installed)
      if (FontFilterAccepts(filter, font->GetType())) list->m_fonts.push_back(font);
  }
  return RefCountedPtr<DgnFontList>(list);
}

void DgnFontList::Sort(int sortOrder) {
  (void)sortOrder;  // the one order there is
  // Names compare without case; fonts with the same name are ordered by type, and full ties keep
  // their order because the sort is stable.
  std::stable_sort(m_fonts.begin(), m_fonts.end(), [](DgnFontCP a, DgnFontCP b) {
    if (!standin::EqualNoCase(a->GetName(), b->GetName()))
      return standin::LessNoCase(a->GetName(), b->GetName());
    return a->GetType() < b->GetType();
  });
}

std::vector<DgnFontCP> DgnFontManager::GetKnownFonts() {
  return Known().installed;
}

DgnFontCP DgnFontManager::FindSystemFont(WCharCP name, DgnFontFilter filter) {
  if (!name) return nullptr;
  for (DgnFontCP font : Known().installed)
    if (FontFilterAccepts(filter, font->GetType()) && standin::EqualNoCase(font->GetName(), name))
      return font;
  return nullptr;
}

DgnFontNumMapP DgnFontManager::GetDgnFontMapP(DgnModelRefP modelRef) {
  DgnFileP file = tsim::mstn::ResolveFile(modelRef);
  return file ? &file->GetDgnFontMapR() : nullptr;
}

DgnFontCP DgnFontManager::GetFontByNumber(UInt32 number, DgnModelRefP modelRef) {
  DgnFontNumMapP map = GetDgnFontMapP(modelRef);
  return map ? map->FindFontByNumber(number) : nullptr;
}

DgnFontCP DgnFontManager::InstallFont(DgnFont const& font) {
  KnownFonts& known = Known();
  for (DgnFontCP installed : known.installed)
    if (SameFont(*installed, font) && installed->IsValid() == font.IsValid()) return installed;
  // Any installed font with the same name and type is replaced, and the new one goes at the end.
  std::erase_if(known.installed, [&](DgnFontCP installed) { return SameFont(*installed, font); });
  known.installed.push_back(known.Keep(font));
  return known.installed.back();
}

void DgnFontManager::ResetKnownFonts() {
  // Fonts installed since the start leave only the installed set; they stay in the registry, so
  // their pointers stay valid.
  Known().installed = Known().start;
}

std::string DgnFontManager::GetMeasuringFamily(DgnFontCR font, bool bold, bool italic) {
  return tsim::mstn::FaceFor(font, bold, italic).Family();
}

void DgnFontManager::SetFontFileFolders(std::vector<std::string> folders) {
  standin::SetFontFolders(std::move(folders));
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

namespace tsim::mstn {

Bentley::DgnPlatform::DgnFontCP KeepFont(Bentley::DgnPlatform::DgnFont const& font) {
  return Bentley::DgnPlatform::Known().Keep(font);
}

}  // namespace tsim::mstn
