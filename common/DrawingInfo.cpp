#include "common/DrawingInfo.h"

#include "common/Utf16Text.h"

#include <windows.h>

#include <cwchar>

namespace {

// The items of one tagged line: after "<tag>|", each item ends with "|".
bool SplitTaggedLine(const std::wstring& line, const wchar_t* tag, std::vector<std::wstring>& items) {
  const std::wstring prefix = std::wstring(tag) + L"|";
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  size_t start = prefix.size();
  while (start < line.size()) {
    const size_t bar = line.find(L'|', start);
    if (bar == std::wstring::npos) return false;
    items.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  return true;
}

bool ParseColor(const std::wstring& item, std::uint32_t& color) {
  if (item.empty()) return false;
  wchar_t* end = nullptr;
  const long long value = std::wcstoll(item.c_str(), &end, 10);
  if (*end != L'\0' || value < 0 || value > 0xFFFFFF) return false;
  color = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

bool ParseDrawingInfo(const std::wstring& text, DrawingInfo& info) {
  const size_t levelEnd = text.find(L'\n');
  if (levelEnd == std::wstring::npos) return false;
  const size_t colorEnd = text.find(L'\n', levelEnd + 1);
  if (colorEnd == std::wstring::npos) return false;

  std::vector<std::wstring> levelItems;
  std::vector<std::wstring> colorItems;
  if (!SplitTaggedLine(text.substr(0, levelEnd), kDrawingInfoLevelTag, levelItems)) return false;
  if (!SplitTaggedLine(text.substr(levelEnd + 1, colorEnd - levelEnd - 1), kDrawingInfoColorTag, colorItems))
    return false;
  if (colorItems.size() != kDrawingInfoColorCount) return false;

  DrawingInfo parsed;
  for (const std::wstring& item : colorItems) {
    std::uint32_t color = 0;
    if (!ParseColor(item, color)) return false;
    parsed.colors.push_back(color);
  }
  for (std::wstring& item : levelItems) {
    if (!item.empty() && item[0] == L'*' && parsed.activeLevel < 0) {
      parsed.activeLevel = static_cast<int>(parsed.levels.size());
      item.erase(0, 1);
    }
    parsed.levels.push_back(std::move(item));
  }
  info = std::move(parsed);
  return true;
}

bool ReadDrawingInfo(DrawingInfo& info) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, kDrawingInfoMappingName);
  if (mapping == nullptr) return false;
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  bool parsed = false;
  if (view != nullptr) {
    // The writer ends the text with a NUL unit; a mapping without one is read to its end and
    // never beyond, whoever made it.
    MEMORY_BASIC_INFORMATION region{};
    const size_t mappedBytes =
        VirtualQuery(view, &region, sizeof(region)) == sizeof(region) ? region.RegionSize : 0;
    const auto* bytes = static_cast<const BYTE*>(view);
    size_t units = 0;
    while (2 * units + 1 < mappedBytes && (bytes[2 * units] != 0 || bytes[2 * units + 1] != 0)) ++units;
    parsed = ParseDrawingInfo(FromUtf16LeBytes(std::span<const BYTE>(bytes, 2 * units)), info);
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  return parsed;
}
