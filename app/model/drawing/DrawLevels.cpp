/*
 * Chooses levels for text, borders and fills from the current setup. Without a setup, each
 * function returns the active level. An option whose level name is empty keeps the level chosen so
 * far.
 */
#include "app/model/drawing/DrawLevels.h"

#include <ExcelConstants.h>

#include "app/model/drawing/Levels.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"

namespace {

// Takes the level id of an option when its level name is set.
void TakeNamedLevel(std::uint32_t& level, const std::wstring& name, std::uint32_t id) {
  if (!name.empty()) level = id;
}

}  // namespace

std::uint32_t GetTextLevel(std::int32_t bold, std::int32_t italic) {
  std::uint32_t level = GetActiveLevelId();
  const TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr) return level;
  // One text level ignores the bold and italic flags.
  if (setup->TextOnOneLevel) {
    TakeNamedLevel(level, setup->TextLevel, setup->TextLevelId);
    return level;
  }
  if (italic) TakeNamedLevel(level, setup->ItalicTextLevel, setup->ItalicTextLevelId);
  // Bold is checked after italic, so bold italic text goes to the bold level when it is named and
  // to the italic level otherwise.
  if (bold) TakeNamedLevel(level, setup->BoldTextLevel, setup->BoldTextLevelId);
  // Plain text with an unnamed text level stays on the active level.
  if (!bold && !italic) TakeNamedLevel(level, setup->TextLevel, setup->TextLevelId);
  return level;
}

std::uint32_t GetLineLevel(std::int32_t excelWeight) {
  std::uint32_t level = GetActiveLevelId();
  const TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr) return level;
  if (setup->BorderOnOneLevel) {
    TakeNamedLevel(level, setup->BorderLevel, setup->BorderLevelId);
  } else if (excelWeight == xlMedium) {
    TakeNamedLevel(level, setup->MediumBorderLevel, setup->MediumBorderLevelId);
  } else if (excelWeight == xlThick) {
    TakeNamedLevel(level, setup->ThickBorderLevel, setup->ThickBorderLevelId);
  } else {
    TakeNamedLevel(level, setup->BorderLevel, setup->BorderLevelId);
  }
  return level;
}

std::uint32_t GetPatternLevel() {
  std::uint32_t level = GetActiveLevelId();
  if (const TessarineSetup* setup = GetCurrentSetup(); setup != nullptr)
    TakeNamedLevel(level, setup->PatternLevel, setup->PatternLevelId);
  return level;
}
