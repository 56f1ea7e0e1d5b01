#pragma once

#include <cstdint>

// The colour number 0 to 255 of the active model's colour table nearest to an RGB value
// (r | g << 8 | b << 16). A grey looks only at grey entries and a colour only at the others; the
// first of equally near entries wins; 0 when no entry was considered.
std::uint32_t NearestColorIndex(std::int32_t rgb);

// While one exists, NearestColorIndex reads the colour table once and remembers its answers, so a
// drawing of many cells costs one table read. Drawings open one for their duration.
class NearestColorCache {
 public:
  NearestColorCache();
  ~NearestColorCache();
  NearestColorCache(const NearestColorCache&) = delete;
  NearestColorCache& operator=(const NearestColorCache&) = delete;
};

// A colour index option as an element colour: the index when below 256, else by level.
std::uint32_t ColorIndexOption(std::int32_t index);
