#pragma once

#include <string>
#include <vector>

#include "common/SizeListText.h"

// The text forms of the size lists "ColumnWidths", "RowHeights" and "FontSizes": entries joined by
// ";", empty entries skipped.

// The entries of a "FontSizes" list in order; an entry without a colon after its first character
// is skipped.
std::vector<FontSizeEntry> ReadFontSizeEntries(const std::wstring& list);

// The lengths of a "ColumnWidths" or "RowHeights" list in units of resolution, each entry read as
// a distance in master units (a number, master:sub units, or feet and inches).
std::vector<double> ReadLengthList(const std::wstring& list);
