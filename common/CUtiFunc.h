#pragma once
// Static helpers of the add-in: the documents folder, column letters, and the level and
// line-weight combo boxes of the options pages.

#include <string>

class CComboBox;

class CUtiFunc {
 public:
  // The user's documents folder with a trailing backslash, or ".\" when the shell cannot give it.
  static std::wstring GetDocumentsFolder();
  // The letters of a 1-based worksheet column: A to Z, AA to ZZ, then AAA up to XFD (16384).
  // Empty for a column outside 1 to 16384.
  static std::wstring ColumnLetters(int column);

  // Level combos. An empty level name stands for the drawing's active level; the drawing's level
  // list marks the active level with "*", so a name holding "*" is shown empty.
  static void SetLevelComboText(CComboBox& combo, const std::wstring& name);
  static void LoadLevelCombo(CComboBox& combo, const std::wstring& section, const std::wstring& valueName,
                             const std::wstring& defaultName);
  // The combo's text trimmed of white space; false, after telling the user, when it holds a
  // character a level name cannot hold.
  static bool CheckLayerName(CComboBox& combo, std::wstring& name);
  // CheckLayerName, then the trimmed name written; false (nothing written) when refused.
  static bool SaveLevelCombo(CComboBox& combo, const std::wstring& section, const std::wstring& valueName);

  // Weight combos: the item "ByLevel" stands for -1, any other weight is shown as its number.
  static void SelectComboWeight(CComboBox& combo, int weight);
  // "ByLevel" in any letter case, or a negative number, gives -1; otherwise the number the text
  // starts with, 0 when it starts with none.
  static int GetComboWeight(CComboBox& combo);
  static void LoadWeightCombo(CComboBox& combo, const std::wstring& section, const std::wstring& valueName,
                              int defaultWeight);
  // The same with the default given as text, read as GetComboWeight reads a combo's text.
  static void LoadWeightComboByText(CComboBox& combo, const std::wstring& section,
                                    const std::wstring& valueName, const std::wstring& defaultWeight);
  static void SaveWeightCombo(CComboBox& combo, const std::wstring& section, const std::wstring& valueName);
};

// The refusal shown for a level name with a character that layer names cannot hold.
inline constexpr wchar_t kInvalidLayerNameMessage[] =
    L"Invalid characters in layer name.\n\nThe following characters are not valid in layer "
    L"names:\n<>/\":?*|,=`";
inline constexpr wchar_t kByLevelWeight[] = L"ByLevel";
