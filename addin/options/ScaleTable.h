#pragma once
// The scales offered by the Scale page: choosing one makes 1 master unit equal its factor in
// Excel points. Entry 0, "Custom", takes the numbers the user types; an entry with an empty name
// ends the table.

#include <array>
#include <cstddef>

struct ScaleEntry {
  const wchar_t* name;
  double factor;
};

inline constexpr std::size_t kScaleTableSize = 33;
extern const std::array<ScaleEntry, kScaleTableSize> ScaleTable;
