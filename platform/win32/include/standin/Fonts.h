#pragma once
// The TrueType font families installed on the simulated workstation. Windows enumerates them for
// the product's font pickers, and MicroStation offers the same families as its TrueType fonts; the
// MicroStation stand-in draws each with its metric-compatible face where Debian has one.

#include <string>
#include <vector>

namespace standin {

// Sorted by name.
const std::vector<std::wstring>& InstalledFontFamilies();

}  // namespace standin
