#pragma once
// Excel's limits, as its specifications give them. Lengths count characters as Excel counts them,
// in UTF-16 units; a longer text in a file is cut to its limit as it is read.

namespace excelsim {

inline constexpr long kMaxRows = 1048576;
inline constexpr long kMaxColumns = 16384;

// A cell's text.
inline constexpr long kMaxCellCharacters = 32767;
// A font's name, a Windows face name.
inline constexpr long kMaxFontNameCharacters = 31;
inline constexpr long kMaxSheetNameCharacters = 31;
// A number format's code.
inline constexpr long kMaxNumberFormatCharacters = 255;
// A defined name's own name.
inline constexpr long kMaxDefinedNameCharacters = 255;
// A formula's text: a cell's, a defined name's or a conditional format's.
inline constexpr long kMaxFormulaCharacters = 8192;

}  // namespace excelsim
