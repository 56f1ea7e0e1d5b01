#pragma once

#include <cstdint>

// The level of a cell text by its font's bold and italic flags, from the current setup's text
// level options; the active level when the option's level name is empty.
std::uint32_t GetTextLevel(std::int32_t bold, std::int32_t italic);
// The level of a border or diagonal by its Excel weight, from the border level options.
std::uint32_t GetLineLevel(std::int32_t excelWeight);
// The level of fills and hatch outlines: the pattern level when it is named, else the active one.
std::uint32_t GetPatternLevel();
