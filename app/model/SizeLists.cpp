/*
 * Splits ";"-separated setup lists into entries: font sizes as "points:height*width" texts, and
 * lengths as numbers in UORs.
 */
#include "app/model/SizeLists.h"

#include "app/model/DistanceText.h"
#include "app/model/Geometry.h"
#include "common/CStringTokenizer.h"

std::vector<std::wstring> SplitSizeList(const std::wstring& list) {
  std::vector<std::wstring> entries;
  CStringTokenizer tokenizer(list, L";");
  std::wstring entry;
  while (tokenizer.NextToken(entry)) entries.push_back(entry);
  return entries;
}

std::vector<FontSizeEntry> ReadFontSizeEntries(const std::wstring& list) {
  std::vector<FontSizeEntry> entries;
  for (const std::wstring& text : SplitSizeList(list)) {
    const std::size_t colon = text.find(L':');
    // Entries without a colon, or with nothing before the colon, are skipped.
    if (colon == std::wstring::npos || colon == 0) continue;
    FontSizeEntry entry;
    entry.points = text.substr(0, colon);
    const std::size_t star = text.find(L'*', colon + 1);
    // "10:2.5*1.8" gives points "10", height "2.5" and width "1.8"; "10:2.5" leaves the width
    // empty.
    if (star == std::wstring::npos) {
      entry.height = text.substr(colon + 1);
    } else {
      entry.height = text.substr(colon + 1, star - colon - 1);
      entry.width = text.substr(star + 1);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<double> ReadLengthList(const std::wstring& list) {
  std::vector<double> lengths;
  for (const std::wstring& entry : SplitSizeList(list))
    lengths.push_back(MasterUnitsToUors(ParseDistanceText(entry)));
  return lengths;
}
