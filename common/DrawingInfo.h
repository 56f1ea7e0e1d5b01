#pragma once
// The drawing's level names and colours that the MicroStation side publishes for the add-in's
// level lists and colour pickers while a create or edit session runs: one UTF-16 text of two
// tagged lines in a named mapping of the paging file.
//   <level tag>|*Active|Other|...\n
//   <colour tag>|16777215|0|...\n      (256 numbers, red | green << 8 | blue << 16)

#include <cstdint>
#include <string>
#include <vector>

inline constexpr wchar_t kDrawingInfoMappingName[] = L"5E7B2A90-1C4D-4b3e-9F86-D2A07C51E8B4";
inline constexpr wchar_t kDrawingInfoLevelTag[] = L"2B9F6D13-A7C0-4e58-8D24-71F3C6A09E5D";
inline constexpr wchar_t kDrawingInfoColorTag[] = L"6D0A3E82-F4B1-4c97-A35E-9B28D17C40F6";
inline constexpr size_t kDrawingInfoColorCount = 256;

struct DrawingInfo {
  // Empty without a level line, or with one that names no level.
  std::vector<std::wstring> levels;
  // Index into levels of the first one marked active; -1 when none is.
  int activeLevel = -1;
  // Colour numbers 0 to 255 as red | green << 8 | blue << 16, at most 256; empty without a colour
  // line. A shorter list leaves the colours after it to the reader.
  std::vector<std::uint32_t> colors;
};

// Parses the published text line by line, so that one line the reader cannot use costs only its
// own list. A line counts when it starts with a tag (in any letter case) and goes on past the "|"
// after it; a later line with the same tag replaces an earlier one, and lines without a tag are
// skipped. Items are separated by "|", empty ones skipped; a level marked with a leading "*" loses
// the mark. A colour is an item's leading decimal number, kept to its low 24 bits, 0 when it has
// none; items after the 256th are ignored.
DrawingInfo ParseDrawingInfo(const std::wstring& text);

// Opens the published mapping for reading and parses it. False, with info untouched, when no
// session published one (none while idle or updating).
bool ReadDrawingInfo(DrawingInfo& info);
