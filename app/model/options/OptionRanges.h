#pragma once

#include <cstdint>
#include <string>

class TessarineSetup;

// The values a table can be drawn with. An option from outside (a block stored on a table cell, the
// registry) that holds anything else is refused where it is read, before it can reach the drawing.

// A scale value of a scale pair: 0 (the pair counts as 1:1) or a finite number from 1e-9 to 1e9.
bool IsUsableScaleValue(double value);
// The text width factor: a finite number above 0 and at most 100.
bool IsUsableWidthFactor(double value);
// A scale or colour option: 0, 1 or 2.
bool IsUsableChoice(std::int32_t value);
// A line weight: 0 to 31, or -1 (by level).
bool IsUsableWeight(std::int32_t value);
// A colour number of the colour table: 0 to 255, or -1 (by level).
bool IsUsableColorIndex(std::int32_t value);
// A "ColumnWidths" or "RowHeights" list whose every entry is a drawable length.
bool IsUsableLengthList(const std::wstring& list);
// A "FontSizes" list whose every entry that the text size table uses has a font size from 1 to 409
// points and a drawable height and width.
bool IsUsableFontSizes(const std::wstring& list);
// A length of the runtime part or a coordinate of a column corner: a drawable length.
bool IsUsableLength(double uors);
// A table rotation in degrees: finite.
bool IsUsableDegrees(double degrees);

// Whether every option of the setup holds a usable value (the level ids and names, the import
// mask, the flags and the reserved bytes take any value).
bool HasUsableOptions(const TessarineSetup& setup);
