/*
 * Splits and joins the semicolon lists of size values, and splits a font size entry into points,
 * height and width and joins them back.
 */
#include "common/SizeListText.h"

#include "common/CStringTokenizer.h"

std::vector<std::wstring> SplitSizeList(const std::wstring& text) {
  std::vector<std::wstring> values;
  CStringTokenizer tokenizer(text, L";");
  std::wstring value;
  while (tokenizer.NextToken(value)) values.push_back(value);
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
  if (colon == std::wstring::npos || colon == 0) return std::nullopt;
  FontSizeEntry parsed;
  parsed.points = entry.substr(0, colon);
  const std::size_t star = entry.find(L'*', colon + 1);
  // Height runs from after the colon up to the star or the end. "12:16*8" gives "12", "16" and
  // "8"; "12:16" gives an empty width, which FormatFontSizeEntry writes back as "12:16*".
  parsed.height = entry.substr(colon + 1, star == std::wstring::npos ? std::wstring::npos : star - colon - 1);
  if (star != std::wstring::npos) parsed.width = entry.substr(star + 1);
  return parsed;
}

std::wstring FormatFontSizeEntry(const FontSizeEntry& entry) {
  return entry.points + L":" + entry.height + L"*" + entry.width;
}
