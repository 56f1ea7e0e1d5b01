/*
 * Turns the stored size list texts into values. ReadFontSizeEntries keeps only the entries
 * ParseFontSizeEntry accepts. ReadLengthList converts every entry from master units to units of
 * resolution and keeps each one.
 */
#include "app/model/options/SizeLists.h"

#include "app/model/drawing/Geometry.h"
#include "app/model/options/DistanceText.h"

std::vector<FontSizeEntry> ReadFontSizeEntries(const std::wstring& list) {
  std::vector<FontSizeEntry> entries;
  for (const std::wstring& text : SplitSizeList(list))
    if (std::optional<FontSizeEntry> entry = ParseFontSizeEntry(text)) entries.push_back(std::move(*entry));
  return entries;
}

std::vector<double> ReadLengthList(const std::wstring& list) {
  std::vector<double> lengths;
  for (const std::wstring& entry : SplitSizeList(list))
    lengths.push_back(MasterUnitsToUors(ParseDistanceText(entry)));
  return lengths;
}
