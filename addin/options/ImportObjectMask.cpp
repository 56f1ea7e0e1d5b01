/*
 * Converts between the record's seven import flags and the ImportObj bit mask through one table of
 * bit and member-pointer pairs, used in both directions.
 */
#include "addin/options/ImportObjectMask.h"

#include "addin/options/CTableOptions.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

const std::array<std::pair<DWORD, std::int32_t CTableOptions::*>, 7> kFlagBits{{
    {kImportBorder, &CTableOptions::ImportBorder},
    {kImportText, &CTableOptions::ImportText},
    {kImportPattern, &CTableOptions::ImportPattern},
    {kImportShading, &CTableOptions::ImportShading},
    {kImportAutoShape, &CTableOptions::ImportAutoShape},
    {kImportPicture, &CTableOptions::ImportPicture},
    {kImportChart, &CTableOptions::ImportChart},
}};

}  // namespace

// A flag of any non-zero value, such as 2, sets its bit just as 1 does.
DWORD BuildImportMask(const CTableOptions& options) {
  DWORD mask = 0;
  for (const auto& [bit, flag] : kFlagBits) {
    if (options.*flag != 0) mask |= bit;
  }
  return mask;
}

// A mask of 0x05 sets ImportBorder and ImportPattern to 1 and the other five flags to 0.
void SplitImportMask(DWORD mask, CTableOptions& options) {
  for (const auto& [bit, flag] : kFlagBits) options.*flag = (mask & bit) != 0 ? 1 : 0;
}
