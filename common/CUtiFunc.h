#pragma once
// Static helpers of the add-in.

#include <string>

class CUtiFunc {
 public:
  // The user's documents folder with a trailing backslash, or ".\" when the shell cannot give it.
  static std::wstring GetDocumentsFolder();
  // The letters of a 1-based worksheet column: A to Z, AA to ZZ, then AAA up to XFD (16384).
  // Empty for a column outside 1 to 16384.
  static std::wstring ColumnLetters(int column);
};
