#pragma once

#include <cstdint>
#include <string>

// Finds the level of that name in the active model, creating it when missing. When it can be neither
// found nor created, the id is the active level. Always returns 1.
int GetOrCreateLevel(std::uint32_t& levelId, const std::wstring& name);
// The active level of the active model.
std::uint32_t GetActiveLevelId();
// The name of a level of the active model; empty for an unknown id.
std::wstring GetLevelName(std::uint32_t levelId);
