#pragma once
// The text form of the size lists "ColumnWidths", "RowHeights" and "FontSizes", which both
// deliverables read: values joined by ";", kept as the user typed them. A font size entry is
// points:height*width, the asterisk always written, the width possibly empty.

#include <optional>
#include <string>
#include <vector>

// The non-empty pieces between ";", in order (split as the tokenizer splits).
std::vector<std::wstring> SplitSizeList(const std::wstring& text);
std::wstring JoinSizeList(const std::vector<std::wstring>& values);

struct FontSizeEntry {
  std::wstring points;
  std::wstring height;
  std::wstring width;
};

// Points up to the first ":", height up to the first "*" after it, width after that; nothing for
// an entry without ":" or beginning with it.
std::optional<FontSizeEntry> ParseFontSizeEntry(const std::wstring& entry);
std::wstring FormatFontSizeEntry(const FontSizeEntry& entry);
