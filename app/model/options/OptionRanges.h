#pragma once

#include <cstdint>
#include <string>

class TessarineSetup;

// The values a table can be drawn with. An option from outside (a block stored on a table cell, the
// registry) that holds anything else is refused where it is read, before it can reach the drawing.
// Whole-number options (scale and colour rules, colour numbers, weights) are never refused: every
// value has a drawing, by level where it names no colour, the heaviest weight where it is heavier.

// A scale value of a scale pair: 0 (the pair counts as 1:1) or a finite number from 1e-9 to 1e9.
bool IsUsableScaleValue(double value);
// The text width factor: a finite number above 0 and at most 100.
bool IsUsableWidthFactor(double value);
// A "ColumnWidths" or "RowHeights" list whose every entry is a drawable length.
bool IsUsableLengthList(const std::wstring& list);
// A "FontSizes" list whose every entry that the text size table uses has a font size from 1 to 409
// points and a drawable height and width.
bool IsUsableFontSizes(const std::wstring& list);
// A length of the runtime part or a coordinate of a column corner: a drawable length.
bool IsUsableLength(double uors);
// A table rotation in degrees: finite.
bool IsUsableDegrees(double degrees);

// Whether every option of the setup holds a usable value (the whole numbers, the level ids and
// names, the import mask, the flags and the reserved bytes take any value).
bool HasUsableOptions(const TessarineSetup& setup);

// The heaviest line weight an element holds.
constexpr std::int32_t kHeaviestLineWeight = 31;
// The weight an element is drawn with for a weight option: -1 (by level) for any negative weight,
// as the options sheet reads one, and the heaviest weight for any heavier one.
std::int32_t DrawnLineWeight(std::int32_t weight);
