#pragma once
// The colours a colour picker offers: a static table of 255 named colours, and the 256 colours of a
// design file that has no colour table of its own, which stand for the drawing's when the options
// sheet was opened outside a session.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

struct ColourEntry {
  COLORREF colour = 0;
  std::wstring name;
};

inline constexpr std::size_t kStaticColourCount = 255;
inline constexpr std::size_t kDrawingColourCount = 256;

// Positions 0 to 6 are named Red to White, every later position p by the number p + 1.
const std::vector<ColourEntry>& ColourIndexTable();

// The colour numbers 0 to 255 of a design file without its own table, as red | green << 8 |
// blue << 16.
extern const std::array<COLORREF, kDrawingColourCount> DefaultDesignColours;

// The drawing's 256 colours named by their numbers "0" to "255"; colours beyond the list stay
// black, values keep their low 24 bits.
std::vector<ColourEntry> NumberedColours(const std::vector<std::uint32_t>& colours);
