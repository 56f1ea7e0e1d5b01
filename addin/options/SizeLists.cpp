/*
 * Splits and joins semicolon-separated lists, and parses and formats font size entries of the form
 * "points:height*width".
 */
#include "addin/options/SizeLists.h"

#include <algorithm>

std::vector<std::wstring> SplitSizeList(const std::wstring& text) {
  std::vector<std::wstring> values;
  std::size_t start = 0;
  // The loop runs once more when start equals the size, so a last piece after the final separator
  // is taken; empty pieces are skipped. For example, "8;;10;" gives "8" and "10", and an empty
  // text gives an empty list.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(L';', start), text.size());
    if (end > start) values.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return values;
}

std::wstring JoinSizeList(const std::vector<std::wstring>& values) {
  std::wstring text;
  for (std::size_t index = 0; index < values.size(); ++index)
    text += (index > 0 ? L";" : L"") + values[index];
  return text;
}

std::optional<FontSizeEntry> ParseFontSizeEntry(const std::wstring& entry) {
  const std::size_t colon = entry.find(L':');
  // An entry without a colon, or with nothing before it, gives no value.
  if (colon == std::wstring::npos || colon == 0) return std::nullopt;
  FontSizeEntry parsed;
  parsed.points = entry.substr(0, colon);
  const std::size_t star = entry.find(L'*', colon + 1);
  // Without a star, the height is the rest of the entry and the width keeps its default. For
  // example, "10:3.5*2" gives points "10", height "3.5" and width "2".
  parsed.height = entry.substr(colon + 1, star == std::wstring::npos ? std::wstring::npos : star - colon - 1);
  if (star != std::wstring::npos) parsed.width = entry.substr(star + 1);
  return parsed;
}

std::wstring FormatFontSizeEntry(const FontSizeEntry& entry) {
  // The star is always written, even when the width is empty.
  return entry.points + L":" + entry.height + L"*" + entry.width;
}
