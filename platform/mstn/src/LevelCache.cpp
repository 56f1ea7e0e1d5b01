/*
 * Holds a file's level definitions, beginning with a single default level. Levels are found by id
 * or by case-insensitive name and returned as LevelHandle, which is empty when nothing matches.
 * New levels get ids one above the highest in use. Adding and updating refuse any id or name that
 * would clash with another level.
 */
#include <algorithm>

#include <standin/NoCase.h>
#include "DgnPlatform/LevelCache.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

FileLevelCache::FileLevelCache() {
  LevelDefinition level;
  level.id = LEVEL_DEFAULT_LEVEL_ID;
  level.name = L"Default";
  m_levels.push_back(level);
}

LevelHandle FileLevelCache::GetLevel(LevelId id) const {
  for (auto const& level : m_levels)
    if (level.id == id) return LevelHandle(&level);
  return LevelHandle();
}

LevelHandle FileLevelCache::GetLevelByName(WCharCP name) const {
  if (name == nullptr) return LevelHandle();
  for (auto const& level : m_levels)
    if (standin::EqualNoCase(level.name, name)) return LevelHandle(&level);
  return LevelHandle();
}

EditLevelHandle FileLevelCache::CreateLevel(WCharCP name, LevelCode code) {
  // Refused when creation is set to fail, when the name is null or empty, or when any level
  // already has the name in some letter case.
  if (m_creationFails || name == nullptr || *name == 0 || GetLevelByName(name).IsValid())
    return LevelHandle();
  LevelId highest = 0;
  // With levels 1 and 4 present, the new level gets id 5.
  for (auto const& level : m_levels) highest = std::max(highest, level.id);
  LevelDefinition level;
  level.id = highest + 1;
  level.name = name;
  level.code = code;
  m_levels.push_back(level);
  return LevelHandle(&m_levels.back());
}

bool FileLevelCache::AddLevel(LevelDefinition const& level) {
  // Refuses the null id, an empty name, and any id or name already present.
  if (level.id == LEVEL_NULL_ID || level.name.empty() || GetLevel(level.id).IsValid() ||
      GetLevelByName(level.name.c_str()).IsValid())
    return false;
  m_levels.push_back(level);
  return true;
}

bool FileLevelCache::UpdateLevel(LevelDefinition const& level) {
  auto at = std::find_if(m_levels.begin(), m_levels.end(),
                         [&](LevelDefinition const& l) { return l.id == level.id; });
  LevelHandle sameName = GetLevelByName(level.name.c_str());
  // Fails when the id is unknown, the name is empty, or the name belongs to a different level;
  // keeping its own name is allowed.
  if (at == m_levels.end() || level.name.empty() || (sameName.IsValid() && sameName.GetLevelId() != level.id))
    return false;
  *at = level;
  return true;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
