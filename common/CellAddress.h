#pragma once
// Absolute A1 cell addresses such as $B$3. Columns have one to three letters, A (1) to XFD
// (16384), the last column of a worksheet. The parsers return 1 when they read a cell and 0
// otherwise, leaving row and column as they were unless said otherwise.

#include <string>

constexpr int kMaxWorksheetColumn = 16384;
constexpr int kMaxWorksheetRow = 1048576;

// Reads the capital letters at pos as a column (A is 1, XFD 16384) and moves pos past them. 0, with
// pos unchanged, when there are none, more than three, or they name a column beyond XFD.
int ReadColumnLetters(const std::wstring& text, size_t& pos);

// The letters of a 1-based column; empty outside 1 to 16384.
std::wstring ColumnName(int column);

// $<letters>$<row>. A row or column below 1 shows "The row index and column index should be a
// positive number." and gives an empty text; a column beyond XFD gives an empty text.
std::wstring MakeCellAddress(int row, int column);

// Reads the address from its first dollar sign: $<upper-case letters>$<row> gives row, column
// and 1. A whole-row reference ($<digits>, as in $5:$7) sets the row only and gives 0.
int ParseCellAddress(const std::wstring& address, int& row, int& column);
// The same for the corner after the colon, which must start with a dollar sign ($A$1:$C$5).
int ParseRangeEnd(const std::wstring& address, int& row, int& column);
// ParseCellAddress of the upper-cased text, accepting only the cell form.
int ParseCellAddressNoCase(const std::wstring& address, int& row, int& column);
