/*
 * Resolves design-file levels through the active DGN file's level cache. When no file is open or a
 * level can be neither found nor created, it falls back to the active level parameter.
 * GetOrCreateLevel uses GetActiveLevelId for that fallback, and GetLevelName only reads the cache.
 */
#include "app/model/drawing/Levels.h"

#include <DgnPlatform/DgnFile.h>
#include <Mstn/ActiveParams.h>
#include <Mstn/ISessionMgr.h>

using Bentley::DgnPlatform::LevelHandle;
using Bentley::MstnPlatform::ActiveParams;
using Bentley::MstnPlatform::ISessionMgr;

int GetOrCreateLevel(std::uint32_t& levelId, const std::wstring& name) {
  if (auto* file = ISessionMgr::GetActiveDgnFile(); file != nullptr) {
    auto& levels = file->GetLevelCacheR();
    LevelHandle level = levels.GetLevelByName(name.c_str());
    // A level created here gets LEVEL_NULL_CODE as its level code.
    if (!level.IsValid()) level = levels.CreateLevel(name.c_str(), Bentley::DgnPlatform::LEVEL_NULL_CODE);
    if (level.IsValid()) {
      levelId = level.GetLevelId();
      return 1;
    }
  }
  // This line runs both when there is no active file and when the level could not be made. The
  // caller still gets 1, so the return value never signals failure.
  levelId = GetActiveLevelId();
  return 1;
}

std::uint32_t GetActiveLevelId() {
  Bentley::UInt32 level = Bentley::DgnPlatform::LEVEL_DEFAULT_LEVEL_ID;
  ActiveParams::GetValue(level, Bentley::MstnPlatform::ACTIVEPARAM_LEVEL);
  return level;
}

std::wstring GetLevelName(std::uint32_t levelId) {
  const auto* file = ISessionMgr::GetActiveDgnFile();
  if (file == nullptr) return {};
  return file->GetLevelCache().GetLevel(levelId).GetName();
}
