/*
 * Reads the text published in a named paging-file mapping and turns it into level names and
 * colours. ReadDrawingInfo copies the UTF-16 units up to the first NUL unit or the end of the
 * mapped region. ParseDrawingInfo then keeps the last level line and the last colour line, splits
 * each at "|", strips the active mark from levels and takes a number from each colour item.
 */
#include "common/DrawingInfo.h"

#include "common/CStringTokenizer.h"
#include "common/NoCase.h"
#include "common/Utf16Text.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <string_view>

namespace {

// Keeps the low 24 bits, which hold the red, green and blue bytes.
constexpr std::uint32_t kColourBits = 0xFFFFFF;

// The list of a line that starts with the tag, without the tag and the separator after it.
std::optional<std::wstring> TaggedList(const std::wstring& line, std::wstring_view tag) {
  if (line.size() <= tag.size() || !EqualsNoCase(std::wstring_view(line).substr(0, tag.size()), tag))
    return std::nullopt;
  // Drops the tag and the single character after it, whatever that character is.
  return line.substr(tag.size() + 1);
}

std::vector<std::wstring> ListItems(const std::wstring& list) {
  std::vector<std::wstring> items;
  CStringTokenizer tokens(list, L"|");
  for (std::wstring item; tokens.NextToken(item);) items.push_back(item);
  return items;
}

std::uint32_t LeadingColour(const std::wstring& item) {
  const long long value = std::wcstoll(item.c_str(), nullptr, 10);
  // Wide values wrap before the mask: "16777216" gives 0, "-1" gives 0xFFFFFF, and "12 red" gives
  // 12.
  return static_cast<std::uint32_t>(static_cast<unsigned long long>(value) & kColourBits);
}

}  // namespace

DrawingInfo ParseDrawingInfo(const std::wstring& text) {
  std::wstring levelList;
  std::wstring colourList;
  CStringTokenizer lines(text, L"\n");
  for (std::wstring line; lines.NextToken(line);) {
    if (auto list = TaggedList(line, kDrawingInfoLevelTag))
      levelList = std::move(*list);
    else if (auto list = TaggedList(line, kDrawingInfoColorTag))
      colourList = std::move(*list);
  }
  DrawingInfo info;
  for (std::wstring& item : ListItems(levelList)) {
    // The tokenizer never yields empty items, so item[0] exists. Only the first starred level
    // becomes active, but every star is stripped, and an item of just "*" adds an empty name.
    if (item[0] == L'*') {
      if (info.activeLevel < 0) info.activeLevel = static_cast<int>(info.levels.size());
      item.erase(0, 1);
    }
    info.levels.push_back(std::move(item));
  }
  for (const std::wstring& item : ListItems(colourList)) {
    // Colours past the 256th are not read.
    if (info.colors.size() == kDrawingInfoColorCount) break;
    info.colors.push_back(LeadingColour(item));
  }
  return info;
}

bool ReadDrawingInfo(DrawingInfo& info) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, kDrawingInfoMappingName);
  if (mapping == nullptr) return false;
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  bool read = false;
  if (view != nullptr) {
    // The writer ends the text with a NUL unit; a mapping without one is read to its end and
    // never beyond, whoever made it.
    MEMORY_BASIC_INFORMATION region{};
    const size_t mappedBytes =
        VirtualQuery(view, &region, sizeof(region)) == sizeof(region) ? region.RegionSize : 0;
    const auto* bytes = static_cast<const BYTE*>(view);
    size_t units = 0;
    while (2 * units + 1 < mappedBytes && (bytes[2 * units] != 0 || bytes[2 * units + 1] != 0)) ++units;
    info = ParseDrawingInfo(FromUtf16LeBytes(std::span<const BYTE>(bytes, 2 * units)));
    read = true;
    // The parsed result holds its own strings, so the view can be unmapped afterwards. A view that
    // fails to map leaves info untouched and gives false.
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  return read;
}
