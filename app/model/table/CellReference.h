#pragma once

#include <cstdint>
#include <string>

// Reads an absolute single-cell reference ("$B$3", "$XFD$1048576") at the start of text, with the
// cell-address rules: one to three capital letters up to XFD. Returns 1 with the row and column,
// else 0 and leaves both untouched.
int ParseAbsoluteCellRef(const wchar_t* text, std::int32_t& row, std::int32_t& column);

// Reads the first cell of an absolute range address such as "$C$5:$D$9". The address must hold a
// colon; the first cell starts at the first dollar sign. Returns 1 with the row and column, else 0.
int ParseRangeFirstCell(const std::wstring& address, std::int32_t& row, std::int32_t& column);
